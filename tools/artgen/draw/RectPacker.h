#pragma once
// Lays rectangles into a fixed area without overlap (skyline, lowest top first).
#include <glm/vec2.hpp>

#include <optional>
#include <span>
#include <vector>

namespace mg::art {

class SkylinePacker {
public:
    SkylinePacker(int width, int height);
    // Top-left corner of a free w x h place, or nothing when none is left.
    std::optional<glm::ivec2> Insert(int w, int h);

private:
    struct Segment {
        int x, y, width;
    };
    // Lowest y at which a w-wide rectangle starting at segment i rests, or -1 when it does not fit.
    int RestingY(size_t i, int w, int h) const;
    void Place(size_t i, int x, int y, int w, int h);

    int m_Width, m_Height;
    std::vector<Segment> m_Skyline;
};

// Places every size, tallest first (ties by width, then by index, so the layout never varies).
// Nothing when they do not all fit.
std::optional<std::vector<glm::ivec2>> PackRects(std::span<const glm::ivec2> sizes, int width, int height);

}  // namespace mg::art

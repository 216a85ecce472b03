#pragma once
// A picture being painted: premultiplied RGBA floats, rows top to bottom.
#include "tools/artgen/draw/Mask.h"
#include "tools/artgen/draw/Paint.h"

#include <glm/vec4.hpp>

#include <vector>

namespace mg::art {

enum class Blend {
    Over,  // paint over what is there
    Add,   // light added to what is there
    Atop,  // paint only where the picture already has cover, keeping its cover
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    IRect Bounds() const { return {0, 0, m_Width, m_Height}; }
    glm::vec4& At(int x, int y) { return m_Pixels[size_t(y) * size_t(m_Width) + size_t(x)]; }
    const glm::vec4& At(int x, int y) const { return m_Pixels[size_t(y) * size_t(m_Width) + size_t(x)]; }

    // Covers `mask` with `paint` at `opacity`.
    void Fill(const Mask& mask, const Paint& paint, float opacity = 1.0f, Blend blend = Blend::Over);
    void Fill(const Path& path, const Paint& paint, float opacity = 1.0f, Blend blend = Blend::Over);
    // The whole picture.
    void FillAll(const Paint& paint, float opacity = 1.0f, Blend blend = Blend::Over);
    // Another picture placed with its top-left at (x, y).
    void Draw(const Bitmap& source, int x, int y, float opacity = 1.0f, Blend blend = Blend::Over);

    Mask Coverage(const Path& path) const { return Rasterize(path, m_Width, m_Height); }
    Mask Alpha() const;
    // Area-averaged resampling (for shrinking) or bilinear (for growing).
    Bitmap Resized(int width, int height) const;
    // Unpremultiplied, clamped colour of a pixel.
    Color ColorAt(int x, int y) const;

private:
    void Put(int x, int y, glm::vec4 src, Blend blend);

    int m_Width = 0, m_Height = 0;
    std::vector<glm::vec4> m_Pixels;
};

}  // namespace mg::art

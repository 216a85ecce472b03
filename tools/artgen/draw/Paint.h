#pragma once
// What fills a mask: one colour, or a linear or radial gradient with colour stops.
#include "tools/artgen/draw/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace mg::art {

struct Stop {
    float at = 0;  // 0..1 along the gradient
    Color color;
};

class Paint {
public:
    Paint(Color c) : m_Stops{{0, c}} {}  // implicit: a colour is a paint

    static Paint Solid(Color c) { return Paint(c); }
    static Paint Linear(glm::vec2 from, glm::vec2 to, std::vector<Stop> stops);
    static Paint Linear(glm::vec2 from, glm::vec2 to, Color c0, Color c1)
    {
        return Linear(from, to, {{0, c0}, {1, c1}});
    }
    // Vertical gradient from y0 (first colour) to y1.
    static Paint Vertical(float y0, float y1, std::vector<Stop> stops)
    {
        return Linear({0, y0}, {0, y1}, std::move(stops));
    }
    static Paint Radial(glm::vec2 center, glm::vec2 radii, std::vector<Stop> stops);
    static Paint Radial(glm::vec2 center, float radius, std::vector<Stop> stops)
    {
        return Radial(center, {radius, radius}, std::move(stops));
    }

    // Premultiplied colour at a point (pixel centres are at +0.5).
    glm::vec4 At(glm::vec2 p) const;
    bool IsSolid() const { return m_Kind == Kind::Solid; }

private:
    enum class Kind { Solid, Linear, Radial };
    Paint() = default;
    glm::vec4 Lookup(float t) const;

    Kind m_Kind = Kind::Solid;
    glm::vec2 m_A{0.0f}, m_B{0.0f};  // linear: from, to; radial: centre, radii
    std::vector<Stop> m_Stops;
};

}  // namespace mg::art

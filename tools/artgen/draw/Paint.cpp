/*
 * Finds the colour of a paint at a point. `At` reduces the point to a position along the gradient;
 * `Lookup` blends the two stops around it, then premultiplies. The scan stops at the first stop at
 * or past the position, so stops must be sorted by `at`. Positions beyond the ends take the end
 * colours.
 */
#include "tools/artgen/draw/Paint.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace mg::art {

Paint Paint::Linear(glm::vec2 from, glm::vec2 to, std::vector<Stop> stops)
{
    Paint p;
    p.m_Kind = Kind::Linear;
    p.m_A = from;
    p.m_B = to;
    p.m_Stops = std::move(stops);
    return p;
}

Paint Paint::Radial(glm::vec2 center, glm::vec2 radii, std::vector<Stop> stops)
{
    Paint p;
    p.m_Kind = Kind::Radial;
    p.m_A = center;
    // `At` divides by the radii, so a zero radius is raised to a tiny one.
    p.m_B = glm::max(radii, glm::vec2(1e-4f));
    p.m_Stops = std::move(stops);
    return p;
}

glm::vec4 Paint::Lookup(float t) const
{
    if (m_Stops.empty())
        return glm::vec4(0.0f);
    if (t <= m_Stops.front().at)
        return Premultiply(m_Stops.front().color);
    for (size_t i = 1; i < m_Stops.size(); ++i) {
        const Stop& s0 = m_Stops[i - 1];
        const Stop& s1 = m_Stops[i];
        if (t <= s1.at) {
            const float span = s1.at - s0.at;
            const float k = span <= 1e-6f ? 1.0f : (t - s0.at) / span;
            return Premultiply(Mix(s0.color, s1.color, k));
        }
    }
    return Premultiply(m_Stops.back().color);
}

glm::vec4 Paint::At(glm::vec2 p) const
{
    switch (m_Kind) {
    case Kind::Solid: return Lookup(0);
    case Kind::Linear: {
        const glm::vec2 d = m_B - m_A;
        // Keeps the division finite when both ends coincide; the position is then 0.
        const float len2 = std::max(glm::dot(d, d), 1e-8f);
        return Lookup(glm::dot(p - m_A, d) / len2);
    }
    case Kind::Radial: return Lookup(glm::length((p - m_A) / m_B));
    }
    return glm::vec4(0.0f);
}

}  // namespace mg::art

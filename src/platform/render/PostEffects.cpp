/*
 * Shapes tone curves from a few points and bakes them into a byte table for the shader. The
 * ColorCurve constructor does the costly part once, cleaning the points and working out a slope
 * for each, so that Evaluate only has to find a segment and blend its ends. BuildTable then chains
 * the curves, feeding the master's output to each colour channel.
 */
#include "platform/render/PostEffects.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace mg {

ColorCurve::ColorCurve(std::vector<glm::vec2> points) : m_Points(std::move(points))
{
    for (auto& p : m_Points)
        p = glm::clamp(p, glm::vec2(0.0f), glm::vec2(1.0f));
    std::sort(m_Points.begin(), m_Points.end(), [](auto a, auto b) { return a.x < b.x; });
    // Points on the same x would divide by zero: keep the last.
    std::vector<glm::vec2> unique;
    for (const auto& p : m_Points) {
        if (!unique.empty() && p.x - unique.back().x < 1e-5f)
            unique.back() = p;
        else
            unique.push_back(p);
    }
    m_Points = std::move(unique);
    const size_t n = m_Points.size();
    // Without a segment there are no slopes; Evaluate returns before reading them for zero or one
    // point.
    if (n < 2)
        return;
    // Monotone cubic Hermite (Fritsch-Carlson): smooth, and never rings past the points.
    std::vector<float> delta(n - 1);
    for (size_t i = 0; i + 1 < n; ++i)
        delta[i] = (m_Points[i + 1].y - m_Points[i].y) / (m_Points[i + 1].x - m_Points[i].x);
    m_Slopes.resize(n);
    m_Slopes[0] = delta[0];
    m_Slopes[n - 1] = delta[n - 2];
    // A peak, dip or flat neighbour gets slope 0 so the curve turns exactly at the point.
    // Otherwise the neighbours are averaged: 0.84 and 1.18 give 1.01.
    for (size_t i = 1; i + 1 < n; ++i)
        m_Slopes[i] = delta[i - 1] * delta[i] <= 0 ? 0.0f : (delta[i - 1] + delta[i]) * 0.5f;
    for (size_t i = 0; i + 1 < n; ++i) {
        // Level ends need level slopes, and skipping here also avoids dividing by zero below.
        if (delta[i] == 0) {
            m_Slopes[i] = m_Slopes[i + 1] = 0;
            continue;
        }
        const float a = m_Slopes[i] / delta[i], b = m_Slopes[i + 1] / delta[i];
        const float s = a * a + b * b;
        // Slopes too steep for their segment are scaled back to length 3: a = 4, b = 3 gives s =
        // 25, t = 0.6, so 2.4 and 1.8.
        if (s > 9.0f) {
            const float t = 3.0f / std::sqrt(s);
            m_Slopes[i] = t * a * delta[i];
            m_Slopes[i + 1] = t * b * delta[i];
        }
    }
}

float ColorCurve::Evaluate(float x) const
{
    x = std::clamp(x, 0.0f, 1.0f);
    if (m_Points.empty())
        return x;
    if (m_Points.size() == 1)
        return m_Points[0].y;
    if (x <= m_Points.front().x)
        return m_Points.front().y;
    if (x >= m_Points.back().x)
        return m_Points.back().y;
    size_t i = 0;
    // Needs no bounds check: x is already known to lie strictly before the last point.
    while (x > m_Points[i + 1].x)
        ++i;
    const glm::vec2 p0 = m_Points[i], p1 = m_Points[i + 1];
    const float h = p1.x - p0.x, t = (x - p0.x) / h;
    const float t2 = t * t, t3 = t2 * t;
    // Hermite blend of both heights and slopes. Halfway, at t = 0.5, the heights weigh 0.5 each
    // and the slopes 0.125h and -0.125h.
    const float y = (2 * t3 - 3 * t2 + 1) * p0.y + (t3 - 2 * t2 + t) * h * m_Slopes[i] + (-2 * t3 + 3 * t2) * p1.y +
                    (t3 - t2) * h * m_Slopes[i + 1];
    return std::clamp(y, 0.0f, 1.0f);
}

std::array<uint8_t, 256 * 3> ColorCurvesSettings::BuildTable() const
{
    std::array<uint8_t, 256 * 3> table{};
    const ColorCurve* channels[3] = {&red, &green, &blue};
    for (int i = 0; i < 256; ++i) {
        const float m = master.Evaluate(i / 255.0f);
        // Evaluate stays within 0..1, so the rounded value fits a byte. A red curve starting at
        // 0.02 gives 5.1, stored as 5.
        for (int c = 0; c < 3; ++c)
            table[i * 3 + c] = static_cast<uint8_t>(std::lround(channels[c]->Evaluate(m) * 255.0f));
    }
    return table;
}

// Green stays the identity, and `enabled` stays false, so the caller has to switch the grade on.
ColorCurvesSettings DefaultGradeCurves()
{
    ColorCurvesSettings s;
    s.master = ColorCurve({{0.0f, 0.0f}, {0.25f, 0.21f}, {0.75f, 0.8f}, {1.0f, 1.0f}});
    s.red = ColorCurve({{0.0f, 0.02f}, {0.5f, 0.53f}, {1.0f, 1.0f}});
    s.blue = ColorCurve({{0.0f, 0.0f}, {0.5f, 0.47f}, {1.0f, 0.96f}});
    s.saturation = 1.1f;
    return s;
}

}  // namespace mg

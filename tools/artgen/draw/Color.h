#pragma once
// Colours with straight alpha in sRGB, 0..1, as artists pick them; pictures store them premultiplied.
#include <glm/vec4.hpp>

#include <algorithm>
#include <cstdint>

namespace mg::art {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

constexpr Color Hex(uint32_t rgb, float alpha = 1.0f)
{
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, alpha};
}

constexpr Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

constexpr Color Mix(Color x, Color y, float t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

constexpr Color Lighten(Color c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
constexpr Color Darken(Color c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }

// Grey of the same brightness, mixed back by `keep` (0 fully grey).
constexpr Color Desaturate(Color c, float keep)
{
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return Mix({l, l, l, c.a}, c, keep);
}

inline glm::vec4 Premultiply(Color c)
{
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {c.r * a, c.g * a, c.b * a, a};
}

}  // namespace mg::art

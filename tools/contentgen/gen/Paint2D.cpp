/*
 * Paints antialiased shapes on floating-point RGBA pixels and supplies repeatable noise. Each
 * shape hands a bounding box and an inside test to Cover, which turns sample hits into coverage
 * for Blend; ToImage reduces the result to 8 bits at the end. The noise functions keep no state,
 * so equal inputs give equal values: Fbm layers ValueNoise, which interpolates Hash01.
 */
#include "tools/contentgen/gen/Paint2D.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace mg::content {

Raster::Raster(int width, int height, glm::vec4 fill)
    : m_Width(width), m_Height(height), m_Pixels(size_t(width) * size_t(height), fill)
{
}

// Source-over with straight alpha. Dividing by the resulting alpha keeps colours pure on a clear
// ground: white at 0.5 over clear stays white with alpha 0.5, while over opaque black it becomes
// mid grey. Pixels outside the raster are ignored.
void Raster::Blend(int x, int y, const glm::vec4& color, float coverage)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height || coverage <= 0)
        return;
    glm::vec4& d = m_Pixels[size_t(y) * size_t(m_Width) + size_t(x)];
    const float a = color.a * coverage;
    const float outA = a + d.a * (1.0f - a);
    // Clear over clear has no colour to work out and would divide by zero.
    if (outA <= 1e-6f)
        return;
    const glm::vec3 rgb = (glm::vec3(color) * a + glm::vec3(d) * d.a * (1.0f - a)) / outA;
    d = glm::vec4(rgb, outA);
}

// Tests 16 points per pixel, at offsets 0.125, 0.375, 0.625 and 0.875 each way, so 8 hits give
// half coverage. The box is cut to the raster first, so shapes may hang over the edges.
template <class Inside>
void Raster::Cover(float x0, float y0, float x1, float y1, const glm::vec4& color, Inside inside)
{
    const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    const int ix1 = std::min(m_Width - 1, int(std::ceil(x1))), iy1 = std::min(m_Height - 1, int(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(glm::vec2(float(x) + (float(sx) + 0.5f) * 0.25f, float(y) + (float(sy) + 0.5f) * 0.25f)))
                        ++hits;
            Blend(x, y, color, float(hits) / 16.0f);
        }
}

void Raster::FillPolygon(const std::vector<glm::vec2>& pts, const glm::vec4& color)
{
    if (pts.size() < 3)
        return;
    glm::vec2 lo = pts[0], hi = pts[0];
    for (const glm::vec2& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Cover(lo.x, lo.y, hi.x, hi.y, color, [&](const glm::vec2& q) {
        // Non-zero winding, so star shapes and overlapping outlines fill as drawn.
        int winding = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            const glm::vec2& a = pts[i];
            const glm::vec2& b = pts[(i + 1) % pts.size()];
            const float side = (b.x - a.x) * (q.y - a.y) - (q.x - a.x) * (b.y - a.y);
            // Counts edges crossed by a ray towards larger x, plus one for rising y and minus one
            // for falling. Including only one end of each edge's y range keeps a corner shared by
            // two edges from counting twice.
            if (a.y <= q.y) {
                if (b.y > q.y && side > 0)
                    ++winding;
            } else if (b.y <= q.y && side < 0) {
                --winding;
            }
        }
        return winding != 0;
    });
}

void Raster::FillCircle(const glm::vec2& c, float r, const glm::vec4& color)
{
    Cover(c.x - r, c.y - r, c.x + r, c.y + r, color, [&](const glm::vec2& q) { return glm::length(q - c) <= r; });
}

void Raster::FillRing(const glm::vec2& c, float outer, float inner, const glm::vec4& color)
{
    Cover(c.x - outer, c.y - outer, c.x + outer, c.y + outer, color, [&](const glm::vec2& q) {
        const float d = glm::length(q - c);
        // Both limits are inclusive, so an inner radius of zero fills the whole disc.
        return d <= outer && d >= inner;
    });
}

void Raster::Stroke(const glm::vec2& a, const glm::vec2& b, float width, const glm::vec4& color)
{
    const float h = width * 0.5f;
    const glm::vec2 lo = glm::min(a, b) - glm::vec2(h), hi = glm::max(a, b) + glm::vec2(h);
    const glm::vec2 ab = b - a;
    // The floor avoids dividing by zero when a and b coincide; t is then 0 and the stroke becomes
    // a round dot. Clamping t also gives every stroke round ends.
    const float len2 = std::max(glm::dot(ab, ab), 1e-9f);
    Cover(lo.x, lo.y, hi.x, hi.y, color, [&](const glm::vec2& q) {
        const float t = std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f);
        return glm::length(q - (a + ab * t)) <= h;
    });
}

Image Raster::ToImage() const
{
    Image img(m_Width, m_Height);
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) {
            // Values outside 0 to 1 would not fit a byte, so they are clamped before the
            // conversion.
            const glm::vec4 c = glm::clamp(At(x, y), glm::vec4(0.0f), glm::vec4(1.0f));
            img.Set(x, y, glm::u8vec4(glm::round(c * 255.0f)));
        }
    return img;
}

float Hash01(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeps 24 bits, which a float holds exactly, so the result reaches 0 but never 1.
    return float(h & 0xffffffu) / float(0x1000000);
}

float ValueNoise(float x, float y, uint32_t seed)
{
    // Floor rather than truncation keeps cells even across zero: x = -0.25 falls in cell -1 at
    // 0.75. The smoothing curve then flattens the slope at cell borders, turning 0.25 into 0.156,
    // so no creases show.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    const float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return glm::mix(glm::mix(a, b, tx), glm::mix(c, d, tx), ty);
}

float Fbm(float x, float y, uint32_t seed, int octaves)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + uint32_t(i) * 101u) * amp;
        norm += amp;
        amp *= 0.5f;
        x *= 2.03f;
        y *= 2.03f;
    }
    return sum / norm;
}

}  // namespace mg::content

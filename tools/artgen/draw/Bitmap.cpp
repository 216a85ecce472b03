/*
 * Paints into a grid of premultiplied float pixels. The Fill overloads and Draw clip to the
 * picture and hand each pixel to Put, the one place where the blend modes are worked out; a path
 * is first turned into a coverage mask. Alpha, ColorAt and Resized read the result without
 * changing it. Because colour is stored already multiplied by cover, blending, opacity and
 * averaging are plain sums and products, and only ColorAt has to divide.
 */
#include "tools/artgen/draw/Bitmap.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace mg::art {

// Negative sizes become zero. The pixel count uses the clamped members, which works because they
// are declared before m_Pixels and so are initialised first.
Bitmap::Bitmap(int width, int height)
    : m_Width(std::max(0, width)),
      m_Height(std::max(0, height)),
      m_Pixels(size_t(m_Width) * size_t(m_Height), glm::vec4(0.0f))
{
}

void Bitmap::Put(int x, int y, glm::vec4 src, Blend blend)
{
    glm::vec4& dst = At(x, y);
    switch (blend) {
    case Blend::Over: dst = src + dst * (1.0f - src.a); break;
    case Blend::Add:
        // Light adds colour; cover grows as with Over, and colour may not pass cover.
        dst.a = dst.a + src.a * (1.0f - dst.a);
        // Without the limit, adding 0.5 to 0.5 at a cover of 0.75 would store a colour of 1.0,
        // more than a premultiplied pixel can hold.
        dst = glm::vec4(glm::min(glm::vec3(dst) + glm::vec3(src), glm::vec3(dst.a)), dst.a);
        break;
    case Blend::Atop: {
        const float keep = dst.a;
        // The alpha of this sum already equals the old cover; storing `keep` again removes
        // rounding drift over many layers.
        dst = src * keep + dst * (1.0f - src.a);
        dst.a = keep;
        break;
    }
    }
}

void Bitmap::Fill(const Mask& mask, const Paint& paint, float opacity, Blend blend)
{
    const IRect box = Intersect(mask.Bounds(), Bounds());
    const bool solid = paint.IsSolid();
    const glm::vec4 flat = paint.At({0, 0});
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const float cover = mask.At(x, y) * opacity;
            if (cover <= 0.0f)
                continue;
            // Gradients are sampled at pixel centres, hence the half; a solid paint is evaluated
            // once before the loop.
            const glm::vec4 c = solid ? flat : paint.At({float(x) + 0.5f, float(y) + 0.5f});
            if (c != glm::vec4(0.0f))
                Put(x, y, c * cover, blend);
        }
    }
}

void Bitmap::Fill(const Path& path, const Paint& paint, float opacity, Blend blend)
{
    Fill(Coverage(path), paint, opacity, blend);
}

void Bitmap::FillAll(const Paint& paint, float opacity, Blend blend)
{
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) {
            // Gradients that fade out leave most of the picture untouched.
            const glm::vec4 c = paint.At({float(x) + 0.5f, float(y) + 0.5f});
            if (c != glm::vec4(0.0f))
                Put(x, y, c * opacity, blend);
        }
}

void Bitmap::Draw(const Bitmap& source, int x, int y, float opacity, Blend blend)
{
    // Clipping happens in target coordinates, so a negative position works: with x = -3 the first
    // column read from the source is 3.
    const IRect box = Intersect({x, y, x + source.Width(), y + source.Height()}, Bounds());
    for (int py = box.y0; py < box.y1; ++py)
        for (int px = box.x0; px < box.x1; ++px)
            Put(px, py, source.At(px - x, py - y) * opacity, blend);
}

Mask Bitmap::Alpha() const
{
    Mask m(Bounds());
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
            m.Ref(x, y) = std::clamp(At(x, y).a, 0.0f, 1.0f);
    return m;
}

Color Bitmap::ColorAt(int x, int y) const
{
    const glm::vec4 p = glm::clamp(At(x, y), glm::vec4(0.0f), glm::vec4(1.0f));
    // Nearly clear pixels would divide by almost zero, so they come back as transparent black.
    if (p.a <= 1e-6f)
        return {0, 0, 0, 0};
    return {std::min(1.0f, p.r / p.a), std::min(1.0f, p.g / p.a), std::min(1.0f, p.b / p.a), p.a};
}

Bitmap Bitmap::Resized(int width, int height) const
{
    Bitmap out(width, height);
    if (m_Width == 0 || m_Height == 0 || width == 0 || height == 0)
        return out;
    const float sx = float(m_Width) / float(width), sy = float(m_Height) / float(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bilinear needs both axes to keep their size or grow; if either shrinks, the mean
            // below is used for both.
            if (sx <= 1.0f && sy <= 1.0f) {
                // Bilinear between source pixel centres.
                const float fx = std::clamp((float(x) + 0.5f) * sx - 0.5f, 0.0f, float(m_Width - 1));
                const float fy = std::clamp((float(y) + 0.5f) * sy - 0.5f, 0.0f, float(m_Height - 1));
                const int x0 = int(fx), y0 = int(fy);
                const int x1 = std::min(x0 + 1, m_Width - 1), y1 = std::min(y0 + 1, m_Height - 1);
                const float tx = fx - float(x0), ty = fy - float(y0);
                out.At(x, y) = glm::mix(glm::mix(At(x0, y0), At(x1, y0), tx), glm::mix(At(x0, y1), At(x1, y1), tx), ty);
                continue;
            }
            // Mean of the source pixels under the target pixel, weighted by overlap.
            const float x0 = float(x) * sx, x1 = float(x + 1) * sx, y0 = float(y) * sy, y1 = float(y + 1) * sy;
            glm::vec4 sum(0.0f);
            float weight = 0;
            // Going from 3 columns to 2, target column 0 spans 0 to 1.5 and takes source column 0
            // whole and column 1 by half. The size checks stop a rounded-up end from reading past
            // the picture.
            for (int py = int(y0); py < int(std::ceil(y1)) && py < m_Height; ++py) {
                const float wy = std::min(y1, float(py + 1)) - std::max(y0, float(py));
                for (int px = int(x0); px < int(std::ceil(x1)) && px < m_Width; ++px) {
                    const float w = wy * (std::min(x1, float(px + 1)) - std::max(x0, float(px)));
                    sum += At(px, py) * w;
                    weight += w;
                }
            }
            out.At(x, y) = weight > 0 ? sum / weight : glm::vec4(0.0f);
        }
    }
    return out;
}

}  // namespace mg::art

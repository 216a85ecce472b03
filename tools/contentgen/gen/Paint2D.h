#pragma once
// Pictures painted by code: anti-aliased polygons and circles over a float RGBA canvas, and smooth
// value noise for camouflage, terrain and wear. Everything is deterministic for a given seed.
#include "platform/render/Image.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace mg::content {

class Raster {
public:
    Raster(int width, int height, glm::vec4 fill = glm::vec4(0.0f));

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    glm::vec4 At(int x, int y) const { return m_Pixels[size_t(y) * size_t(m_Width) + size_t(x)]; }
    void Set(int x, int y, const glm::vec4& c) { m_Pixels[size_t(y) * size_t(m_Width) + size_t(x)] = c; }

    // Straight-alpha colour laid over what is there, weighted by coverage (4 x 4 samples a pixel).
    void FillPolygon(const std::vector<glm::vec2>& points, const glm::vec4& color);
    void FillCircle(const glm::vec2& center, float radius, const glm::vec4& color);
    void FillRing(const glm::vec2& center, float outer, float inner, const glm::vec4& color);
    // A thick line with round ends.
    void Stroke(const glm::vec2& a, const glm::vec2& b, float width, const glm::vec4& color);

    Image ToImage() const;

private:
    template <class Inside>
    void Cover(float x0, float y0, float x1, float y1, const glm::vec4& color, Inside inside);
    void Blend(int x, int y, const glm::vec4& color, float coverage);

    int m_Width, m_Height;
    std::vector<glm::vec4> m_Pixels;
};

// Smooth noise in [0, 1] with features about one unit across.
float ValueNoise(float x, float y, uint32_t seed);
// Several octaves of ValueNoise, also in [0, 1].
float Fbm(float x, float y, uint32_t seed, int octaves = 4);
// A hash in [0, 1) of integer coordinates.
float Hash01(int x, int y, uint32_t seed);

}  // namespace mg::content

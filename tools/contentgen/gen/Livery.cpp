/*
 * Paints the tank textures pixel by pixel from noise. For the camouflage part each pixel is turned
 * into metres on the projection plane, Camo picks the paint there, and wear is then multiplied or
 * mixed on top; the rest of the width is filled with swatches. The layers derive their noise seeds
 * from one number by fixed offsets, so that they do not repeat one another. The track texture is
 * built apart, from the position within one link.
 */
#include "tools/contentgen/gen/Livery.h"

#include "tools/contentgen/gen/MeshKit.h"
#include "tools/contentgen/gen/Paint2D.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace mg::content {
namespace {

glm::vec3 Pick(const SchemeDesc& s, int which) { return which == 0 ? s.base : (which == 1 ? s.second : s.third); }

// A step with a narrow ramp, so colour borders are smoothed: for edge 0.56 it is 0 up to 0.548,
// one half at 0.56 and 1 from 0.572.
float Soft(float v, float edge) { return glm::smoothstep(edge - 0.012f, edge + 0.012f, v); }

// The camouflage colour at model coordinates q (metres on the projection plane).
glm::vec3 Camo(const SchemeDesc& s, glm::vec2 q, uint32_t seed)
{
    // One unit of p is 1.5 m at patternScale 1, and a larger scale gives larger shapes. The scale
    // must not be 0.
    const float k = 1.0f / (1.5f * s.patternScale);
    const glm::vec2 p = q * k;
    switch (s.pattern) {
    case Pattern::Plain: return s.base;
    case Pattern::Blotch: {
        const float a = Fbm(p.x, p.y, seed, 4), b = Fbm(p.x + 17.3f, p.y - 9.1f, seed + 5, 4);
        glm::vec3 c = glm::mix(s.base, s.second, Soft(a, 0.56f));
        return glm::mix(c, s.third, Soft(b, 0.62f));
    }
    case Pattern::Stripe: {
        const float warp = Fbm(p.x * 0.7f, p.y * 0.7f, seed, 3) * 5.0f;
        const float t = std::sin((p.x * 0.85f + p.y * 0.5f) * 3.2f + warp);
        const float gate = Fbm(p.x * 1.3f, p.y * 1.3f, seed + 3, 3);
        // A stripe shows only where the warped sine is high and the gate noise is open too, which
        // breaks long bands into pieces.
        glm::vec3 c = glm::mix(s.base, s.second, Soft(t * 0.5f + 0.5f, 0.72f) * Soft(gate, 0.38f));
        return glm::mix(c, s.third, Soft(Fbm(p.x + 4.0f, p.y, seed + 9, 3), 0.68f));
    }
    case Pattern::Digital: {
        const float cell = 0.22f;
        // Every point in a cell samples the noise at the cell's centre (p.x = 0.5 gives 0.55), and
        // the hard thresholds below keep the blocks' edges square.
        const glm::vec2 g = glm::floor(p / cell) * cell + cell * 0.5f;
        const float a = Fbm(g.x, g.y, seed, 3), b = Fbm(g.x + 11.0f, g.y + 3.0f, seed + 7, 3);
        return a > 0.55f ? s.second : (b > 0.6f ? s.third : s.base);
    }
    case Pattern::TwoTone: {
        const float a = Fbm(p.x * 0.4f, p.y * 0.4f, seed, 3);
        return glm::mix(s.base, s.second, Soft(a, 0.5f));
    }
    case Pattern::Scales: {
        const float sp = 0.55f;
        glm::vec2 g = p / sp;
        const float row = std::floor(g.y);
        // Odd rows shift by half a scale. The test is != 0 because -1 % 2 is -1 in C++, and rows
        // go negative on one side of the centre.
        if (int(row) % 2 != 0)
            g.x += 0.5f;
        const glm::vec2 f = g - glm::floor(g) - glm::vec2(0.5f, 0.2f);
        const float d = glm::length(f * glm::vec2(1.0f, 1.2f));
        const glm::vec3 body = Hash01(int(std::floor(g.x)), int(row), seed) > 0.7f ? s.second : s.base;
        return glm::mix(body, s.third, Soft(d, 0.5f) * 0.85f);
    }
    case Pattern::Bark: {
        // The noise runs about nine times faster across x than along y, which draws it out into
        // long grain.
        const float n = Fbm(p.x * 3.2f, p.y * 0.35f, seed, 4);
        glm::vec3 c = glm::mix(s.base, s.second, Soft(n, 0.55f));
        return glm::mix(c, s.third, 1.0f - Soft(n, 0.36f));
    }
    case Pattern::Splinter: {
        // Nearest of jittered points: angular cells in three colours.
        const glm::vec2 g = p * 0.9f;
        const glm::vec2 base = glm::floor(g);
        float best = 1e9f;
        int pick = 0;
        // The nearest point can lie in a neighbouring cell, so the pixel's own cell and the eight
        // around it are tried.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int cx = int(base.x) + dx, cy = int(base.y) + dy;
                const glm::vec2 fp(float(cx) + Hash01(cx, cy, seed), float(cy) + Hash01(cx, cy, seed + 1));
                const glm::vec2 dv = glm::abs(g - fp);
                const float d = dv.x + dv.y * 1.6f;  // a diamond metric gives straight splinter edges
                if (d < best) {
                    best = d;
                    const float h = Hash01(cx, cy, seed + 2);
                    pick = h < 0.45f ? 0 : (h < 0.8f ? 1 : 2);
                }
            }
        return Pick(s, pick);
    }
    }
    return s.base;
}

void Swatch(Image& img, int x0, int y0, int x1, int y1, glm::vec3 color, uint32_t seed, float mottle)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float n = 1.0f + (Fbm(float(x) * 0.05f, float(y) * 0.05f, seed, 3) - 0.5f) * mottle;
            img.Set(x, y, glm::u8vec4(glm::round(glm::clamp(color * n, 0.0f, 1.0f) * 255.0f), 255));
        }
}

}  // namespace

Image PaintLivery(const SchemeDesc& s, int seed)
{
    const uint32_t sd = uint32_t(seed);
    Image img(kLiverySize, kLiverySize, {255, 255, 255, 255});
    const int camoEnd = int(LiveryUv::kCamoEnd * kLiverySize);
    const float metresPerPixel = LiveryUv::kMetresPerCamo / float(camoEnd);
    for (int y = 0; y < kLiverySize; ++y)
        for (int x = 0; x < camoEnd + 8; ++x) {
            // Half a pixel is added to sample at pixel centres. The origin is camoEnd / 2 in both
            // axes, so rows below camoEnd simply carry the pattern on. Columns run 8 past camoEnd
            // so that filtering at the border still meets camouflage.
            const glm::vec2 q((float(x) + 0.5f - float(camoEnd) * 0.5f) * metresPerPixel,
                              (float(y) + 0.5f - float(camoEnd) * 0.5f) * metresPerPixel);
            glm::vec3 c = Camo(s, q, sd);
            // Weathering: broad fading, fine grime, and chipped edges showing primer.
            const float fade = Fbm(q.x * 0.35f, q.y * 0.35f, sd + 21, 3);
            c *= 0.94f + 0.12f * fade;
            const float grime = Fbm(q.x * 4.0f, q.y * 4.0f, sd + 31, 3);
            c *= 1.0f - s.wear * 0.14f * glm::smoothstep(0.45f, 0.8f, grime);
            // Chipped paint: small dark flecks of bare metal, more on worn tanks.
            const float chip = Fbm(q.x * 7.0f, q.y * 7.0f, sd + 41, 3);
            // Wear acts twice: at 1 the threshold falls to 0.80 and the fleck covers 55 percent,
            // at 0 the mix is 0 and nothing shows.
            if (chip > 0.84f - 0.04f * s.wear)
                c = glm::mix(c, glm::vec3(0.17f, 0.15f, 0.13f), 0.55f * s.wear);
            // Welded seams between the plates, every 1.7 m across the projection.
            const float seam = std::abs(std::fmod(q.x + 100.0f * 1.7f, 1.7f) - 0.85f);
            // seam is largest at multiples of 1.7, so this darkens 4.5 cm either side of q.x = 0,
            // 1.7 and so on. The 170 m added first keeps fmod's result positive for negative q.x.
            if (seam > 0.85f - 0.045f)
                c *= 0.86f;
            c *= 0.985f + 0.03f * Hash01(x, y, sd + 51);
            img.Set(x, y, glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f), 255));
        }
    // The strip's rows are accent, a blend, trim, then white. Below row 256 the white fill from
    // the start remains.
    const int sx = camoEnd + 8;
    Swatch(img, sx, 0, kLiverySize, 120, s.accent, sd + 61, 0.08f);
    Swatch(img, sx, 128, kLiverySize, 248, s.trim, sd + 71, 0.1f);
    Swatch(img, sx, 120, kLiverySize, 128, s.accent * 0.5f + s.trim * 0.5f, sd, 0.0f);
    Swatch(img, sx, 248, kLiverySize, 256, glm::vec3(1.0f), sd, 0.0f);
    return img;
}

Image PaintTrackTexture()
{
    const int w = 1024, h = 64, links = 32;
    const int pitch = w / links;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = float(x % pitch) / float(pitch);  // along one link
            const float v = float(y) / float(h - 1);          // across the track
            // Later tests overwrite earlier ones: at u = 0 the gap gives 0.07, but in the middle
            // band the guide horn test turns it into 0.1.
            float c = 0.2f;
            // The grouser bar across each shoe, lit on its leading face.
            if (u > 0.36f && u < 0.64f)
                c = u < 0.42f ? 0.42f : 0.32f;
            // The gap between shoes.
            if (u < 0.06f || u > 0.94f)
                c = 0.07f;
            // Guide horns down the middle, and the pin ends at the edges.
            if (v > 0.45f && v < 0.55f)
                c = (u > 0.2f && u < 0.8f) ? 0.36f : 0.1f;
            if (v < 0.07f || v > 0.93f)
                c = (u > 0.4f && u < 0.6f) ? 0.4f : 0.12f;
            // Wear: bright steel on the grousers, dirt in the hollows.
            const float n = Fbm(float(x) * 0.08f, float(y) * 0.08f, 77, 3);
            c *= 0.8f + 0.4f * n;
            glm::vec3 col(c);
            col = glm::mix(col, glm::vec3(0.33f, 0.27f, 0.2f), 0.35f * glm::smoothstep(0.55f, 0.8f, 1.0f - n));
            img.Set(x, y, glm::u8vec4(glm::round(glm::clamp(col, 0.0f, 1.0f) * 255.0f), 255));
        }
    return img;
}

}  // namespace mg::content

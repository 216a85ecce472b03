#pragma once
// Pieces of painted scenery, in scene units of a 1280 x 720 picture mapped through `place`.
#include "tools/artgen/Style.h"

#include <cstdint>

namespace mg::art {

struct SceneBrush {
    Bitmap& target;
    Affine place;  // scene units to pixels
    float pixels;  // pixels per scene unit

    Path NewPath() const { return Path(place); }
    Mask Cover(const Path& p) const { return target.Coverage(p); }
    void Fill(const Path& p, const Paint& paint, float opacity = 1.0f, Blend blend = Blend::Over) const
    {
        target.Fill(p, paint, opacity, blend);
    }
    // A paint given in scene units.
    Paint Vertical(float y0, float y1, std::vector<Stop> stops) const;
    Paint Radial(glm::vec2 c, glm::vec2 r, std::vector<Stop> stops) const;
};

// A ridge line across the picture: y = base + amplitude * noise, filled down to `bottom`.
Path Ridge(const SceneBrush& s, float base, float amplitude, float frequency, uint32_t seed, float bottom = 720,
           int octaves = 4, bool sharp = false);
// Soft cloud banks.
void Clouds(const SceneBrush& s, float y, float spread, Color color, int count, uint32_t seed);
// A pine tree standing on `foot`; `snow` puts white on its boughs.
void Pine(const SceneBrush& s, glm::vec2 foot, float height, Color color, bool snow);
// A leafy tree standing on `foot`.
void Broadleaf(const SceneBrush& s, glm::vec2 foot, float height, Color color, Color light);
// A tank's silhouette standing on `foot`, `length` long, lit along its edges from `toLight`.
void TankSilhouette(const SceneBrush& s, glm::vec2 foot, float length, bool facingRight, Color body, Color rim,
                    glm::vec2 toLight);
// A column of smoke rising from `base`.
void Smoke(const SceneBrush& s, glm::vec2 base, float height, Color color, uint32_t seed);
// Dust kicked up around a point on the ground.
void Dust(const SceneBrush& s, glm::vec2 at, float size, Color color, uint32_t seed);
// Small round specks over the whole picture (snow, embers, pollen); `glow` adds light around them.
void Specks(const SceneBrush& s, int count, float size, Color color, bool glow, uint32_t seed, float top = 0,
            float bottom = 720);
// Slanted shafts of light from `from`.
void LightShafts(const SceneBrush& s, glm::vec2 from, Color color, int count, uint32_t seed);
// Two wheel ruts running from the foreground to the horizon.
void Tracks(const SceneBrush& s, float horizon, float x, Color color);
// Darkened corners, and a darker band at the bottom when `bottom` is above 0.
void Vignette(const SceneBrush& s, float strength, float bottom);

}  // namespace mg::art

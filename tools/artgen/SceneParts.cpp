/*
 * Paints the reusable pieces of a landscape onto a bitmap, with positions in scene units and a
 * brush that converts them to pixels. Most pieces follow one path: build an outline through the
 * brush, turn it into a coverage mask, perhaps blur or clip it, then fill it with a colour or
 * gradient. Outlines and their bounds are already in pixels, so blur radii, shifts and stroke
 * widths must be multiplied by the brush's `pixels`. Randomness comes from the seed passed in, and
 * the pieces keep no state between calls. They paint over what is there, so callers must work from
 * back to front.
 */
#include "tools/artgen/SceneParts.h"

#include "tools/artgen/draw/Noise.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace mg::art {

Paint SceneBrush::Vertical(float y0, float y1, std::vector<Stop> stops) const
{
    // Only the mapped y values are used, at x = 0, so the gradient stays vertical and suits a
    // `place` that scales or moves. At half scale, 100 to 200 becomes 50 to 100.
    return Paint::Vertical(place.Apply({0, y0}).y, place.Apply({0, y1}).y, std::move(stops));
}

Paint SceneBrush::Radial(glm::vec2 c, glm::vec2 r, std::vector<Stop> stops) const
{
    // The centre goes through `place`, but the radii are lengths and are scaled by `pixels` alone.
    return Paint::Radial(place.Apply(c), r * pixels, std::move(stops));
}

Path Ridge(const SceneBrush& s, float base, float amplitude, float frequency, uint32_t seed, float bottom, int octaves,
           bool sharp)
{
    Path p = s.NewPath();
    // Wider than the picture, so shifted copies still reach its edges.
    p.MoveTo({-60, bottom});
    // Samples the noise every 4 units, 351 points in all. Since x is in scene units, the ridge has
    // the same form at every bitmap size.
    for (float x = -60; x <= 1340; x += 4) {
        // The sharp form folds the noise: 0 becomes 1, and 0.5 or -0.5 becomes 0. Wherever the
        // noise passes through zero there is a pointed crest instead of a smooth slope.
        float n = Fbm1(x * frequency, seed, octaves);
        if (sharp)
            n = 1.0f - 2.0f * std::abs(Fbm1(x * frequency, seed, octaves));
        // The amplitude is subtracted because y grows downwards. `bottom` may also lie above the
        // line, in which case the area over the ridge is enclosed instead.
        p.LineTo({x, base - amplitude * n});
    }
    p.LineTo({1340, bottom});
    return p.Close();
}

void Clouds(const SceneBrush& s, float y, float spread, Color color, int count, uint32_t seed)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const glm::vec2 c{rng.Range(-80, 1360), y + rng.Range(-spread, spread)};
        const float w = rng.Range(180, 380);
        Path puff = s.NewPath();
        for (int k = 0; k < 9; ++k) {
            // t runs from -0.5 to 0.5 across the cloud, and the factor 1.2 - |t| shrinks the puffs
            // from 1.2 in the middle to 0.7 at the ends. With w = 200 the middle radius is 24 to
            // 41 and the end ones 14 to 24.
            const float t = float(k) / 8.0f - 0.5f;
            const float r = w * rng.Range(0.1f, 0.17f) * (1.2f - std::abs(t));
            puff.AddCircle({c.x + t * w, c.y - r * 0.5f + w * 0.04f * std::abs(t)}, r);
        }
        // A thin slab under the circles joins them and gives the cloud a flat base.
        puff.AddRoundRect({c.x - w * 0.5f, c.y - w * 0.02f, c.x + w * 0.5f, c.y + w * 0.05f}, w * 0.035f);
        const Mask m = s.Cover(puff).Blurred(4 * s.pixels, s.target.Bounds());
        // The bounds are already in pixels, so the gradient uses Paint::Vertical directly. Going
        // through s.Vertical would apply the scale twice.
        const Rect b = puff.Bounds();
        const float alpha = color.a * rng.Range(0.6f, 0.95f);
        s.target.Fill(m, Paint::Vertical(b.y0, b.y1,
                                         {{0, WithAlpha(Lighten(color, 0.5f), alpha)},
                                          {0.6f, WithAlpha(color, alpha)},
                                          {1, WithAlpha(Darken(color, 0.18f), alpha * 0.8f)}}));
    }
}

void Pine(const SceneBrush& s, glm::vec2 foot, float h, Color color, bool snow)
{
    Path trunk = s.NewPath();
    trunk.AddRect({foot.x - h * 0.03f, foot.y - h * 0.2f, foot.x + h * 0.03f, foot.y});
    s.Fill(trunk, Darken(color, 0.3f));
    Path tree = s.NewPath();
    Path caps = s.NewPath();
    for (int tier = 0; tier < 4; ++tier) {
        // For h = 100 the lowest tier spans 12 to 58 above the foot and the top one 72 to 115, so
        // a pine stands about 15 percent taller than h. A tier begins below the tip of the one
        // beneath, which closes the gaps.
        const float top = foot.y - h * (0.42f + 0.19f * float(tier)) - h * 0.16f;
        const float bottom = foot.y - h * (0.12f + 0.2f * float(tier));
        const float half = h * (0.3f - 0.055f * float(tier));
        tree.AddPolygon({{foot.x, top},
                         {foot.x + half, bottom},
                         {foot.x + half * 0.2f, bottom - h * 0.03f},
                         {foot.x - half * 0.2f, bottom - h * 0.03f},
                         {foot.x - half, bottom}});
        // The right corner of the cap lies on the tier's edge, as both its fractions are 0.55. The
        // left one, at 0.75 across and 0.62 down, sticks out and is trimmed by the tree's mask
        // below.
        if (snow)
            caps.AddPolygon({{foot.x, top},
                             {foot.x + half * 0.55f, top + (bottom - top) * 0.55f},
                             {foot.x, top + (bottom - top) * 0.45f},
                             {foot.x - half * 0.75f, top + (bottom - top) * 0.62f}});
    }
    s.Fill(tree, color);
    if (snow)
        s.target.Fill(Intersection(s.Cover(caps), s.Cover(tree)), WithAlpha(Hex(0xF4F8FF), 0.92f));
}

void Broadleaf(const SceneBrush& s, glm::vec2 foot, float h, Color color, Color light)
{
    Path trunk = s.NewPath();
    trunk.AddPolygon({{foot.x - h * 0.05f, foot.y},
                      {foot.x - h * 0.025f, foot.y - h * 0.5f},
                      {foot.x + h * 0.025f, foot.y - h * 0.5f},
                      {foot.x + h * 0.05f, foot.y}});
    s.Fill(trunk, Darken(color, 0.35f));
    Path crown = s.NewPath();
    // The lobes have radius 0.2 h around this centre, so the crown reaches 1.06 h above the foot.
    // Its lower lobes go down to 0.34 h and cover the trunk's end at 0.5 h.
    const glm::vec2 c{foot.x, foot.y - h * 0.66f};
    const glm::vec2 lobes[] = {{0, -0.2f}, {-0.2f, -0.02f}, {0.2f, -0.04f}, {-0.1f, 0.12f}, {0.12f, 0.12f}, {0, 0.02f}};
    for (glm::vec2 l : lobes)
        crown.AddCircle(c + l * h, h * 0.2f);
    // Lit from above: lighter at the crown's top, darker beneath.
    s.target.Fill(crown, s.Radial(c + glm::vec2(0, -h * 0.3f), {h * 0.55f, h * 0.55f},
                                  {{0, Mix(color, light, 0.35f)}, {0.6f, color}, {1, Darken(color, 0.2f)}}));
}

void TankSilhouette(const SceneBrush& s, glm::vec2 foot, float length, bool facingRight, Color body, Color rim,
                    glm::vec2 toLight)
{
    // The hull is drawn about 200 units long, so `length` measures the hull and not the gun. At
    // length 160, k is 0.8 and the muzzle reaches 163 * 0.8 = 130 units from the foot.
    const float k = length / 200.0f;
    // Puts the local origin on the ground under the hull. A negative x scale mirrors the tank to
    // face left while its height stays as it is.
    const Affine local = s.place * Affine::Translate(foot) * Affine::Scale(facingRight ? k : -k, k);
    Path tank(local);
    tank.AddRoundRect({-98, -30, 98, 0}, 15);                                                        // tracks
    tank.AddRect({-100, -37, 104, -28});                                                             // track guards
    tank.AddPolygon({{-96, -36}, {-92, -50}, {60, -50}, {100, -36}});                                // hull
    tank.AddRoundPolygon({{-56, -49}, {-50, -70}, {-30, -80}, {26, -80}, {44, -70}, {48, -49}}, 3);  // turret
    tank.AddRoundRect({-66, -70, -50, -54}, 3);                                                      // bustle
    tank.AddRoundRect({42, -75, 56, -59}, 3);                                                        // mantlet
    tank.AddRect({54, -69.5f, 150, -63.5f});                                                         // barrel
    tank.AddRoundRect({98, -72, 112, -61}, 3);                                                       // fume extractor
    tank.AddRoundRect({148, -73, 163, -60}, 2);                                                      // muzzle brake
    tank.AddRoundRect({-34, -90, -12, -79}, 4);                                                      // cupola
    // The path is already in pixels here, so the stroke width is too. The lower limit of 0.8 keeps
    // the thin line visible on small tanks: at length 90 and one pixel per unit it would be 0.54.
    tank.Add(StrokePath(Path(local).MoveTo({-52, -78}).LineTo({-64, -122}).End(), std::max(0.8f, 1.2f * k * s.pixels)));
    const Mask m = s.Cover(tank);
    const Rect box = tank.Bounds();
    s.target.Fill(m,
                  Paint::Vertical(box.y0, box.y1, {{0, Lighten(body, 0.12f)}, {0.6f, body}, {1, Darken(body, 0.25f)}}));
    Path wheels(local), hubs(local), lines(local);
    for (float x = -70; x <= 70; x += 28) {
        wheels.AddCircle({x, -13}, 11);
        hubs.AddCircle({x, -13}, 3.5f);
    }
    wheels.AddCircle({-84, -17}, 9);
    wheels.AddCircle({85, -18}, 9);
    s.Fill(wheels, WithAlpha(Lighten(body, 0.5f), 0.22f), 1.0f, Blend::Atop);
    s.Fill(hubs, WithAlpha(Darken(body, 0.5f), 0.6f), 1.0f, Blend::Atop);
    lines.AddRect({-92, -51, 60, -49});
    lines.AddRect({-100, -38, 104, -36.5f});
    s.Fill(lines, WithAlpha(Darken(body, 0.5f), 0.5f), 1.0f, Blend::Atop);
    // Points away from the light. Taking the shifted mask from the original leaves a thin strip on
    // the lit side. `toLight` must not be zero, as it is normalised, and the 0.6 keeps the strip
    // from vanishing on distant tanks.
    const glm::vec2 shift = -glm::normalize(toLight) * 2.5f * s.pixels * std::max(0.6f, k);
    s.target.Fill(Difference(m, m.Shifted(shift, s.target.Bounds())), rim, 1.0f, Blend::Atop);
}

void Smoke(const SceneBrush& s, glm::vec2 base, float height, Color color, uint32_t seed)
{
    Rng rng(seed);
    Path plume = s.NewPath();
    for (int i = 0; i < 14; ++i) {
        const float t = float(i) / 13.0f;
        // The drift grows with t squared, so the column starts upright and then leans to the
        // right. At height 330 the last puff is 330 up and about 165 across, with a radius near 87
        // against 14 at the base.
        const glm::vec2 c = base + glm::vec2(t * t * height * 0.5f + rng.Range(-10, 10), -t * height);
        plume.AddCircle(c, 14 + t * height * 0.22f + rng.Range(-5, 5));
    }
    const Mask m = s.Cover(plume).Blurred(10 * s.pixels, s.target.Bounds());
    s.target.Fill(m, s.Vertical(base.y - height, base.y, {{0, WithAlpha(color, 0.25f)}, {1, WithAlpha(color, 0.85f)}}));
}

void Dust(const SceneBrush& s, glm::vec2 at, float size, Color color, uint32_t seed)
{
    Rng rng(seed);
    Path cloud = s.NewPath();
    for (int i = 0; i < 9; ++i)
        cloud.AddEllipse(at + glm::vec2(rng.Range(-size, size), rng.Range(-size * 0.35f, 0)),
                         size * rng.Range(0.3f, 0.5f), size * rng.Range(0.18f, 0.3f));
    // The blur grows with the size of the cloud, so small and large ones look equally soft.
    s.target.Fill(s.Cover(cloud).Blurred(size * 0.15f * s.pixels, s.target.Bounds()), color);
}

void Specks(const SceneBrush& s, int count, float size, Color color, bool glow, uint32_t seed, float top, float bottom)
{
    Rng rng(seed);
    Path dots = s.NewPath();
    Path big = s.NewPath();
    for (int i = 0; i < count; ++i) {
        const glm::vec2 c{rng.Range(0, 1280), rng.Range(top, bottom)};
        const float r = size * rng.Range(0.4f, 1.0f);
        (rng.Float() < 0.15f ? big : dots).AddCircle(c, r * (rng.Float() < 0.15f ? 2.2f : 1.0f));
    }
    const Mask small = s.Cover(dots), large = s.Cover(big).Blurred(size * 0.8f * s.pixels, s.target.Bounds());
    // The glow goes down first and is added as light, so the specks themselves are painted on top
    // of it.
    if (glow)
        s.target.Fill(Union(small, large).Blurred(size * 2 * s.pixels, s.target.Bounds()), WithAlpha(color, 0.5f), 1.0f,
                      Blend::Add);
    s.target.Fill(small, color);
    s.target.Fill(large, WithAlpha(color, color.a * 0.6f));
}

void LightShafts(const SceneBrush& s, glm::vec2 from, Color color, int count, uint32_t seed)
{
    Rng rng(seed);
    // The fan is aimed at the middle of the picture's lower edge, and the shafts spread up to 0.6
    // radians to either side.
    const glm::vec2 toward = glm::vec2{640, 720} - from;
    const float aim = std::atan2(toward.y, toward.x);
    Path shafts = s.NewPath();
    for (int i = 0; i < count; ++i) {
        const float a = aim + rng.Range(-0.6f, 0.6f), spread = rng.Range(0.015f, 0.04f);
        const glm::vec2 d0{std::cos(a - spread), std::sin(a - spread)}, d1{std::cos(a + spread), std::sin(a + spread)};
        shafts.AddPolygon({from, from + d0 * 1400.0f, from + d1 * 1400.0f});
    }
    // The triangles are 1400 units long but the paint fades to nothing at 900, so their far ends
    // never show.
    s.target.Fill(s.Cover(shafts).Blurred(10 * s.pixels, s.target.Bounds()),
                  s.Radial(from, {900, 900}, {{0, WithAlpha(color, 0.22f)}, {1, WithAlpha(color, 0)}}), 1.0f,
                  Blend::Add);
}

void Tracks(const SceneBrush& s, float horizon, float x, Color color)
{
    for (float side : {-1.0f, 1.0f}) {
        Path rut = s.NewPath();
        // Widens from 4 units at the horizon to 40 at y = 740, which gives the perspective. The 70
        // bends both ruts to the right: for x = 620 they end at 500..540 and 840..880.
        rut.AddPolygon({{x + side * 6, horizon},
                        {x + side * 10, horizon},
                        {x + side * 190 + 70, 740},
                        {x + side * 150 + 70, 740}});
        s.target.Fill(rut, s.Vertical(horizon, 720, {{0, WithAlpha(color, 0)}, {1, color}}));
    }
}

void Vignette(const SceneBrush& s, float strength, float bottom)
{
    // The middle stays clear up to 0.55 of the radii. The top corners lie at about 0.9 of them, so
    // they receive most of `strength` but not all.
    s.target.FillAll(s.Radial({640, 340}, {900, 620},
                              {{0, WithAlpha(Hex(0x000000), 0)},
                               {0.55f, WithAlpha(Hex(0x000000), 0)},
                               {1, WithAlpha(Hex(0x000000), strength)}}));
    if (bottom > 0) {
        Path band = s.NewPath();
        band.AddRect({-10, bottom, 1290, 730});
        s.Fill(band,
               s.Vertical(bottom, 720, {{0, WithAlpha(palette::Navy950, 0)}, {1, WithAlpha(palette::Navy950, 0.75f)}}));
    }
}

}  // namespace mg::art

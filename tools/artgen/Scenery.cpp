// Four battlefields: a forest at morning, a ruined town at dusk, a desert at noon, a snowfield at
// dawn. Painted back to front: sky, far ridges, the theme's middle ground, the ground with tanks,
// then air (light, dust, snow) and the frame's darkening.
#include "tools/artgen/Scenery.h"

#include "tools/artgen/SceneParts.h"
#include "tools/artgen/draw/Noise.h"

#include <algorithm>
#include <cmath>

namespace mg::art {

namespace {

// Filled by position in ThemeColours, so the order of the fields matters. Twelve colours stand in
// a row, and swapping two of them would still compile.
struct SceneColours {
    Color skyTop, skyHorizon, sun, cloud, far, mid, near, ground0, ground1, tank, rim, haze;
    glm::vec2 sunAt;
    // The painters multiply it or add their own small number, so that their random patterns differ
    // while a theme gives the same picture on each run.
    uint32_t seed;
};

SceneColours ThemeColours(Theme theme)
{
    switch (theme) {
    case Theme::Forest:
        return {Hex(0x2F63A8), Hex(0xF4D9A6),
                Hex(0xFFF3D2), Hex(0xFFF1DA, 0.7f),
                Hex(0x86A8B4), Hex(0x4F7D55),
                Hex(0x284A33), Hex(0x4E7A36),
                Hex(0x233C1E), Hex(0x111A12),
                Hex(0xFFD98A), Hex(0xE8E2C0),
                {930, 250},    11};
    case Theme::Town:
        return {Hex(0x231E3A), Hex(0xE8743A),
                Hex(0xFFC07A), Hex(0x6A4C5C, 0.8f),
                Hex(0x6C4E5C), Hex(0x3A2A36),
                Hex(0x1E171E), Hex(0x4A3A34),
                Hex(0x1A1414), Hex(0x0C0A0C),
                Hex(0xFF9A50), Hex(0xB0705A),
                {300, 360},    23};
    case Theme::Desert:
        return {Hex(0x3C7CCC), Hex(0xFBE7BC),
                Hex(0xFFFBEA), Hex(0xFFFFFF, 0.6f),
                Hex(0xD9AE84), Hex(0xD8A062),
                Hex(0xB9783F), Hex(0xE2AE6A),
                Hex(0xA8682F), Hex(0x3A2214),
                Hex(0xFFE8B8), Hex(0xF4D8A8),
                {380, 150},    37};
    case Theme::Snow:
        return {Hex(0x28406E), Hex(0xF0D4DA),
                Hex(0xFFF4EC), Hex(0xE8EEFA, 0.65f),
                Hex(0xA9BCD8), Hex(0x7D94B8),
                Hex(0x2E4262), Hex(0xEAF1FA),
                Hex(0xAFC2DC), Hex(0x18203A),
                Hex(0xFFE2E6), Hex(0xDCE6F4),
                {820, 300},    53};
    }
    // Reached only by a value outside the four themes, which then gets the forest's colours. The
    // nested call ends at once, because that case returns.
    return ThemeColours(Theme::Forest);
}

void Sky(const SceneBrush& s, const SceneColours& p, float horizon)
{
    // This fill covers the whole bitmap, including the part below the horizon, so later layers
    // have a background wherever they leave gaps.
    s.target.FillAll(
        s.Vertical(0, horizon, {{0, p.skyTop}, {0.65f, Mix(p.skyTop, p.skyHorizon, 0.55f)}, {1, p.skyHorizon}}));
    // A wide glow falls off in two steps, and the slightly blurred disc is laid over it as the sun
    // itself.
    s.target.FillAll(
        s.Radial(p.sunAt, {520, 380},
                 {{0, WithAlpha(p.sun, 0.85f)}, {0.25f, WithAlpha(p.sun, 0.35f)}, {1, WithAlpha(p.sun, 0)}}));
    Path disc = s.NewPath();
    disc.AddCircle(p.sunAt, 34);
    s.target.Fill(s.Cover(disc).Blurred(2 * s.pixels, s.target.Bounds()), WithAlpha(p.sun, 0.95f));
}

// Far hills fading into the sky, then nearer ones, darker and clearer.
void Ridges(const SceneBrush& s, const SceneColours& p, float horizon, bool sharp)
{
    const float heights[] = {150, 95, 50};
    for (int i = 0; i < 3; ++i) {
        const float depth = float(i) / 2.0f;
        // The farthest ridge is 55 percent `far` over the horizon's colour with no `mid`. The
        // nearest has 75 percent `far` and is then mixed with 60 percent `mid`.
        const Color c = Mix(Mix(p.skyHorizon, p.far, 0.55f + 0.2f * depth), p.mid, depth * 0.6f);
        // The base lies 0.45 of the height above the horizon, 67.5 units for the first ridge, and
        // the fill goes 40 below it. Only that first ridge can take the sharp form.
        const Path ridge = Ridge(s, horizon - heights[i] * 0.45f, heights[i], 0.004f + 0.002f * float(i),
                                 p.seed + uint32_t(i), horizon + 40, 5, sharp && i == 0);
        s.Fill(ridge, s.Vertical(horizon - heights[i], horizon + 40, {{0, c}, {1, Mix(c, p.skyHorizon, 0.35f)}}));
    }
}

void ForestMiddle(const SceneBrush& s, const SceneColours& p, float horizon)
{
    Rng rng(p.seed * 7);
    for (int row = 0; row < 3; ++row) {
        const float depth = float(row) / 2.0f;
        const Color c = Mix(Mix(p.far, p.mid, 0.6f), p.near, depth);
        // Trees stand further apart towards the viewer, 14 to 30 units in the back row and 28 to
        // 60 in the front one. They also grow, from 42..78 to 91..169.
        for (float x = -20; x < 1300; x += rng.Range(14, 30) * (1 + depth)) {
            const float h = rng.Range(70, 130) * (0.6f + depth * 0.7f);
            const glm::vec2 foot{x, horizon + 10 + depth * 30 + rng.Range(-8, 8)};
            if (rng.Float() < 0.25f)
                Broadleaf(s, foot, h * 0.8f, c, p.rim);
            else
                Pine(s, foot, h, c, false);
        }
    }
}

void TownMiddle(const SceneBrush& s, const SceneColours& p, float horizon)
{
    Rng rng(p.seed * 5);
    for (int row = 0; row < 2; ++row) {
        const Color c = row == 0 ? Mix(p.far, p.mid, 0.5f) : p.near;
        for (float x = -30; x < 1300;) {
            // Front buildings are scaled to 0.8 of the height, which lets the back row show above
            // them.
            const float w = rng.Range(60, 150), h = rng.Range(90, 250) * (row == 0 ? 1.0f : 0.8f);
            const float foot = horizon + 12 + float(row) * 26;
            Path building = s.NewPath();
            building.MoveTo({x, foot}).LineTo({x, foot - h});
            // Four points, at 0.2 to 0.8 of the width, dip by up to 35 percent of the height. The
            // right wall then ends at 55 to 90 percent of it.
            for (float t = 0.2f; t < 1.0f; t += 0.2f)  // broken top
                building.LineTo({x + w * t, foot - h + rng.Range(0, h * 0.35f)});
            building.LineTo({x + w, foot - h * rng.Range(0.55f, 0.9f)}).LineTo({x + w, foot}).Close();
            const Mask m = s.Cover(building);
            s.target.Fill(m, c);
            // Windows are laid out on a regular grid over the full height, although the top is
            // broken. The building's mask removes those that would hang in the air. About one in
            // eight is lit.
            Path windows = s.NewPath(), lit = s.NewPath();
            for (float wy = foot - h + 30; wy < foot - 20; wy += 26)
                for (float wx = x + 10; wx < x + w - 18; wx += 22)
                    (rng.Float() < 0.12f ? lit : windows).AddRect({wx, wy, wx + 10, wy + 14});
            s.target.Fill(Intersection(s.Cover(windows), m), WithAlpha(Hex(0x000000), 0.35f));
            s.target.Fill(Intersection(s.Cover(lit), m), WithAlpha(p.rim, 0.85f));
            // The next building may overlap this one by up to 10 units or leave a gap of up to 30.
            // As w is at least 60, x always moves on and the loop ends.
            x += w + rng.Range(-10, 30);
        }
        // Haze is laid between the two rows, so it pales the back row and leaves the front one
        // dark.
        if (row == 0) {
            s.target.FillAll(
                s.Vertical(horizon - 120, horizon + 40, {{0, WithAlpha(p.haze, 0)}, {1, WithAlpha(p.haze, 0.35f)}}));
        }
    }
    for (float x : {180.0f, 560.0f, 1040.0f}) {
        Path fire = s.NewPath();
        fire.AddEllipse({x, horizon + 20}, 60, 30);
        s.target.Fill(s.Cover(fire).Blurred(18 * s.pixels, s.target.Bounds()), WithAlpha(Hex(0xFF7A2A), 0.7f), 1.0f,
                      Blend::Add);
        // Adding x to the seed gives the three columns different shapes. The smoke comes after the
        // fire's glow and rises in front of it.
        Smoke(s, {x, horizon + 10}, 330, Hex(0x1E1A1E), p.seed + uint32_t(x));
    }
}

void DesertMiddle(const SceneBrush& s, const SceneColours& p, float horizon)
{
    Rng rng(p.seed * 3);
    // Flat-topped buttes on the horizon, with ragged cliffs.
    for (float x : {140.0f, 430.0f, 1010.0f}) {
        const float w = rng.Range(140, 230), h = rng.Range(70, 120);
        const uint32_t seed = p.seed + uint32_t(x);
        Path butte = s.NewPath();
        // The outline goes up the left cliff, along the top and down the right cliff. The noise on
        // the cliffs is multiplied by t, so the left one starts exactly at x - 0.7 w and the right
        // one at the top edge.
        butte.MoveTo({x - w * 0.7f, horizon + 10});
        for (float t = 0; t <= 1.0f; t += 0.05f)
            butte.LineTo({x - w * 0.7f + w * (0.22f + 0.08f * Fbm1(t * 6, seed, 2)) * t / 1.0f + w * 0.05f * t,
                          horizon + 10 - (h + 10) * t});
        for (float t = 0; t <= 1.0f; t += 0.05f)
            butte.LineTo({x - w * 0.4f + w * 0.8f * t, horizon - h - 3 * Fbm1(t * 8, seed + 1, 2)});
        for (float t = 0; t <= 1.0f; t += 0.05f)
            butte.LineTo({x + w * 0.4f + w * (0.2f + 0.1f * Fbm1(t * 6, seed + 2, 2)) * t + w * 0.08f * t,
                          horizon - h + (h + 10) * t});
        butte.Close();
        const Color c = Mix(p.far, p.skyHorizon, 0.2f);
        const Mask m = s.Cover(butte);
        s.target.Fill(m, s.Vertical(horizon - h, horizon, {{0, Lighten(c, 0.1f)}, {1, Mix(c, p.skyHorizon, 0.45f)}}));
        // Marks the right part of the butte as its shaded side. The shape is larger than the butte
        // and is cut to it by the mask.
        Path shade = s.NewPath();
        shade.AddPolygon({{x + w * 0.15f, horizon - h - 10},
                          {x + w * 0.8f, horizon - h - 10},
                          {x + w * 0.9f, horizon + 20},
                          {x + w * 0.3f, horizon + 20}});
        s.target.Fill(Intersection(m, s.Cover(shade)), WithAlpha(Darken(p.far, 0.2f), 0.4f), 1.0f, Blend::Atop);
        // Three layers, at 0.35, 0.57 and 0.79 of the height. Each is a ridge across the whole
        // picture, about 2.5 units thick, of which the mask keeps the piece on this butte.
        for (float t = 0.35f; t < 0.9f; t += 0.22f) {
            const Path stratum =
                Ridge(s, horizon - h * t, 3, 0.03f, seed + uint32_t(t * 10), horizon - h * t + 2.5f, 2);
            s.target.Fill(Intersection(m, s.Cover(stratum)), WithAlpha(Darken(p.far, 0.3f), 0.22f), 1.0f, Blend::Atop);
        }
    }
    for (int i = 0; i < 3; ++i) {
        // With the horizon at 390 the dunes lie around 408, 442 and 476, the nearest last. The
        // phase of 2.1 per dune keeps their crests from lining up.
        const float base = horizon + 18 + float(i) * 34;
        Path dune = s.NewPath();
        dune.MoveTo({-10, 740});
        for (float x = -10; x <= 1290; x += 6)
            dune.LineTo({x, base - 26 * std::sin(x * 0.006f + float(i) * 2.1f) -
                                14 * Fbm1(x * 0.01f, p.seed + uint32_t(i), 3)});
        dune.LineTo({1290, 740}).Close();
        const Color c = Mix(p.mid, p.near, float(i) / 2.0f);
        const Mask m = s.Cover(dune);
        s.target.Fill(m, s.Vertical(base - 40, base + 120, {{0, Lighten(c, 0.25f)}, {1, Darken(c, 0.1f)}}));
        // The mask less its own copy moved 6 units down leaves a strip along the crest, which is
        // blurred and painted as sunlight.
        s.target.Fill(
            Difference(m, m.Shifted({0, 6 * s.pixels}, s.target.Bounds())).Blurred(2 * s.pixels, s.target.Bounds()),
            WithAlpha(p.rim, 0.35f), 1.0f, Blend::Atop);
    }
}

void SnowMiddle(const SceneBrush& s, const SceneColours& p, float horizon)
{
    const Path peaks = Ridge(s, horizon - 120, 130, 0.0035f, p.seed + 9, horizon + 30, 5, true);
    const Mask m = s.Cover(peaks);
    s.target.Fill(m, s.Vertical(horizon - 250, horizon + 30, {{0, p.far}, {1, Mix(p.far, p.skyHorizon, 0.3f)}}));
    // With its bottom at -400, above the picture, this ridge encloses everything over the line
    // rather than under it.
    Path snowline = Ridge(s, horizon - 150, 40, 0.02f, p.seed + 3, -400, 3);
    // Subtracting the inverse is the same as intersecting, so the white stays on the parts of the
    // peaks above the snow line. For a horizon of 390 that line wavers around y = 240.
    s.target.Fill(Difference(m, s.Cover(snowline).Inverted(s.target.Bounds())), WithAlpha(Hex(0xF6F9FF), 0.9f), 1.0f,
                  Blend::Atop);
    // The copy moves left and down, so what remains are the slopes facing right, which are tinted
    // as shade.
    s.target.Fill(Difference(m, m.Shifted(glm::vec2{-14, 6} * s.pixels, s.target.Bounds())), WithAlpha(p.mid, 0.5f),
                  1.0f, Blend::Atop);
    Rng rng(p.seed * 11);
    for (int row = 0; row < 2; ++row) {
        const Color c = Mix(p.mid, p.near, float(row));
        for (float x = -20; x < 1300; x += rng.Range(18, 60)) {
            // Leaves about a third of the places empty, so the trees stand in loose groups. The
            // loop's step still runs after the skip and moves x on.
            if (rng.Float() < 0.35f)
                continue;
            Pine(s, {x, horizon + 14 + float(row) * 24 + rng.Range(-6, 6)},
                 rng.Range(60, 120) * (0.7f + 0.5f * float(row)), c, true);
        }
    }
}

void GroundPlane(const SceneBrush& s, const SceneColours& p, float horizon)
{
    // Nearly level, since the amplitude is only 5, and filled to 740, past the lower edge of the
    // picture. The first quarter of the gradient blends out of the haze so that the ground meets
    // the ridges softly.
    const Path ground = Ridge(s, horizon + 8, 5, 0.01f, p.seed + 21, 740, 3);
    s.Fill(ground, s.Vertical(horizon, 720, {{0, Mix(p.ground0, p.haze, 0.35f)}, {0.25f, p.ground0}, {1, p.ground1}}));
}

void GroundDetail(const SceneBrush& s, const SceneColours& p, float horizon, Theme theme)
{
    Rng rng(p.seed * 13);
    Path marks = s.NewPath();
    const int count = theme == Theme::Desert ? 220 : 420;
    for (int i = 0; i < count; ++i) {
        // The power crowds the marks towards the horizon, as perspective would: a draw of 0.5
        // gives 0.354 * 300 = 106 units and not 150. The size grows with it, from about 1.1 to
        // 5.9.
        const float y = horizon + 30 + std::pow(rng.Float(), 1.5f) * 300;
        const float x = rng.Range(0, 1280), size = 0.6f + (y - horizon) * 0.016f;
        // Forest marks are short upright strokes, whose width is given in pixels because the path
        // is already mapped. The other themes get flat ellipses, as if lying on the ground.
        if (theme == Theme::Forest)
            marks.Add(StrokePath(Path(s.place).MoveTo({x, y}).LineTo({x + rng.Range(-2, 2), y - size * 3.5f}).End(),
                                 std::max(0.6f, size * 0.45f) * s.pixels));
        else
            marks.AddEllipse({x, y}, size * 1.5f, size * 0.55f);
    }
    const Color mark = theme == Theme::Snow     ? WithAlpha(Hex(0x9DB0CC), 0.35f)
                       : theme == Theme::Forest ? WithAlpha(Hex(0x86B850), 0.45f)
                                                : WithAlpha(Darken(p.ground1, 0.25f), 0.22f);
    s.target.Fill(marks, mark);
    Tracks(s, horizon + 40, 620, WithAlpha(Darken(p.ground1, 0.4f), theme == Theme::Snow ? 0.3f : 0.4f));
}

// Dark shapes in the bottom corners, close to the viewer, frame the picture.
void Foreground(const SceneBrush& s, const SceneColours& p, Theme theme)
{
    Rng rng(p.seed * 17);
    const Color dark =
        theme == Theme::Snow ? Hex(0xC9D6EA) : Darken(theme == Theme::Desert ? p.ground1 : p.near, 0.55f);
    Path shapes = s.NewPath();
    for (float side : {0.0f, 1.0f}) {
        // Places shapes inwards from beyond the edge: -40 to 220 on the left, 1320 to 1060 on the
        // right.
        const float x0 = side == 0 ? -40.0f : 1320.0f, dir = side == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < 6; ++i) {
            const glm::vec2 c{x0 + dir * rng.Range(0, 260), 720 + rng.Range(-10, 30)};
            const float r = rng.Range(40, 90);
            if (theme == Theme::Forest) {
                for (int blade = 0; blade < 10; ++blade) {
                    const float bx = c.x + rng.Range(-r, r), h = rng.Range(60, 150);
                    shapes.AddPolygon({{bx - 5, 730}, {bx + rng.Range(-30, 30), 730 - h}, {bx + 5, 730}});
                }
            } else if (theme == Theme::Town || theme == Theme::Desert) {
                std::vector<glm::vec2> rock;
                for (int k = 0; k < 7; ++k) {
                    // The angle runs from pi to 2 pi in steps of 30 degrees. With y pointing down,
                    // that is the upper half of a circle, so the rock has a rough top and a flat
                    // base.
                    const float a = kPi + kPi * float(k) / 6.0f;
                    rock.push_back(c + glm::vec2(std::cos(a) * r, std::sin(a) * r * rng.Range(0.5f, 0.9f)));
                }
                shapes.AddRoundPolygon(rock, 6);
            } else {
                shapes.AddEllipse(c, r * 1.4f, r * 0.7f);
            }
        }
    }
    const Mask m = s.Cover(shapes).Blurred(1.5f * s.pixels, s.target.Bounds());
    s.target.Fill(m, dark);
    // Snow in front is light instead of dark, so a bright strip along its upper edge sets it off
    // from the ground.
    if (theme == Theme::Snow)
        s.target.Fill(Difference(m, m.Shifted(glm::vec2{0, 10} * s.pixels, s.target.Bounds())),
                      WithAlpha(palette::White, 0.8f), 1.0f, Blend::Atop);
}

struct TankPlace {
    glm::vec2 foot;
    float length;
    bool right;
};

void Tanks(const SceneBrush& s, const SceneColours& p, const std::vector<TankPlace>& tanks)
{
    // Tanks are painted in list order, so the list must run from the farthest to the nearest.
    for (const TankPlace& t : tanks) {
        // Depth is judged by length: 60 or less gives 0, 320 or more gives 1, and 160 gives 0.38.
        // Small tanks take on more haze and a weaker rim.
        const float depth = std::clamp((t.length - 60) / 260.0f, 0.0f, 1.0f);
        const Color body = Mix(Mix(p.haze, p.tank, 0.55f), p.tank, depth);
        // The dust is centred 0.45 of the length behind the tank, on the side it faces away from.
        // It and the shadow come first so that the hull covers them.
        Dust(s, t.foot + glm::vec2(t.right ? -t.length * 0.45f : t.length * 0.45f, 0), t.length * 0.35f,
             WithAlpha(p.haze, 0.55f), p.seed + uint32_t(t.length));
        Path shadow = s.NewPath();
        shadow.AddEllipse(t.foot + glm::vec2(0, 2), t.length * 0.58f, t.length * 0.05f);
        s.target.Fill(s.Cover(shadow).Blurred(4 * s.pixels, s.target.Bounds()), WithAlpha(Hex(0x000000), 0.35f));
        TankSilhouette(s, t.foot, t.length, t.right, body, WithAlpha(p.rim, 0.55f + 0.35f * depth), p.sunAt - t.foot);
    }
}

void Air(const SceneBrush& s, const SceneColours& p, Theme theme, float horizon)
{
    // A band of haze, strongest at the horizon and gone 60 units above and below it. Tanks are
    // already painted by now, so the upper parts of distant ones are veiled too.
    s.target.FillAll(
        s.Vertical(horizon - 60, horizon + 60,
                   {{0, WithAlpha(p.haze, 0)}, {0.5f, WithAlpha(p.haze, 0.28f)}, {1, WithAlpha(p.haze, 0)}}));
    switch (theme) {
    case Theme::Forest:
        // The shafts start at the same point as the sun in Sky, so moving the sun moves them as
        // well.
        LightShafts(s, p.sunAt, Hex(0xFFF0C0), 7, p.seed);
        Specks(s, 60, 1.6f, WithAlpha(Hex(0xFFF2C0), 0.7f), true, p.seed + 1, 300, 700);
        break;
    case Theme::Town: Specks(s, 90, 1.8f, WithAlpha(Hex(0xFFA040), 0.9f), true, p.seed + 1, 100, 700); break;
    case Theme::Desert: Specks(s, 40, 1.4f, WithAlpha(Hex(0xFFF0D0), 0.4f), false, p.seed + 1, 380, 720); break;
    case Theme::Snow: Specks(s, 260, 2.2f, WithAlpha(palette::White, 0.85f), false, p.seed + 1, 0, 720); break;
    }
}

std::vector<TankPlace> Composition(Framing framing, float horizon, int variant)
{
    // An odd variant mirrors the layout. Both x and the facing must change together: the tank at
    // 330 facing right moves to 950 and faces left, still towards its opponent.
    const bool flip = variant % 2 == 1;
    const auto x = [&](float v) { return flip ? 1280 - v : v; };
    // Two tanks in this framing and three in the other. Both lists go from far to near, as Tanks
    // needs.
    if (framing == Framing::Campaign)
        return {{{x(330), horizon + 110}, 160, !flip}, {{x(850), horizon + 230}, 420, flip}};
    return {{{x(570), horizon + 60}, 90, flip},
            {{x(300), horizon + 125}, 210, !flip},
            {{x(920), horizon + 185}, 330, flip}};
}

}  // namespace

Theme ThemeOf(int index)
{
    constexpr Theme order[] = {Theme::Forest, Theme::Town, Theme::Desert, Theme::Snow};
    // The second step brings negative indexes into range: -1 % 4 is -1, plus 4 is 3, which gives
    // Snow. Index 5 gives Town.
    return order[((index % 4) + 4) % 4];
}

void PaintScene(Bitmap& target, Theme theme, Framing framing)
{
    // The two axes are scaled separately so that the scene fills the bitmap, while `pixels`
    // follows the width. At 640 x 360 all three are 0.5. With proportions other than 16:9 the
    // shapes would stretch, but blurs would not.
    const SceneBrush s{target, Affine::Scale(float(target.Width()) / 1280.0f, float(target.Height()) / 720.0f),
                       float(target.Width()) / 1280.0f};
    const SceneColours p = ThemeColours(theme);
    const float horizon = framing == Framing::Loading ? 405.0f : 390.0f;
    Sky(s, p, horizon);
    Clouds(s, 150, 70, p.cloud, 6, p.seed + 5);
    Ridges(s, p, horizon, theme == Theme::Snow);
    // Dunes are the desert's ground; elsewhere trees and houses stand on the ground.
    if (theme == Theme::Desert) {
        DesertMiddle(s, p, horizon);
        GroundDetail(s, p, horizon, theme);
    } else {
        GroundPlane(s, p, horizon);
        GroundDetail(s, p, horizon, theme);
        if (theme == Theme::Forest)
            ForestMiddle(s, p, horizon);
        else if (theme == Theme::Town)
            TownMiddle(s, p, horizon);
        else
            SnowMiddle(s, p, horizon);
    }
    // The theme's number serves as the variant, so whether it is odd decides if the layout is
    // mirrored.
    Tanks(s, p, Composition(framing, horizon, int(theme)));
    Foreground(s, p, theme);
    Air(s, p, theme, horizon);
    // Darkens everything painted so far, so it comes last. The loading picture also gets a dark
    // band from y = 540 down; passing 0 leaves the band out.
    Vignette(s, framing == Framing::Loading ? 0.55f : 0.4f, framing == Framing::Loading ? 540.0f : 0.0f);
}

}  // namespace mg::art

// On-screen battle controls and readouts; see-through so the battle shows beneath them.
#include "tools/artgen/SpriteDef.h"
#include "tools/artgen/Style.h"

#include <cmath>

namespace mg::art {

namespace {

using namespace palette;

// Paints the battle overlay: joystick, fire and pause buttons, sights, health bars and radar
// parts. AddHudSprites queues a name, a pixel size and a draw function per sprite; nothing is
// painted until the caller runs that function on a bitmap. Apart from the gun sight and the health
// bars, which work in pixels, shapes are given on a 128-unit grid that GridPath maps to the
// bitmap, while gradients, outlines and stroke widths are in pixels and so are multiplied by Unit.
// Painting runs back to front, so the order of the Fill and Shade calls matters.
void JoystickBase(Bitmap& b)
{
    const float u = Unit(b);
    const glm::vec2 c{64, 64};
    Path disc = GridPath(b);
    disc.AddCircle(c, 60);
    const Mask d = b.Coverage(disc);
    // Paints do not pass through the grid transform, so centre and radius are scaled by u to match
    // the circle added above.
    b.Fill(d,
           Paint::Radial(
               c * u, 60 * u,
               {{0, WithAlpha(Navy950, 0.15f)}, {0.75f, WithAlpha(Navy950, 0.35f)}, {1, WithAlpha(Navy950, 0.55f)}}));
    // The band from 57 to 61 straddles the disc's edge at 60, so no gap opens between ring and
    // disc.
    Path ring = GridPath(b);
    ring.AddArcBand(c, 57, 61, 0, 2 * kPi);
    b.Fill(ring, WithAlpha(White, 0.55f));
    Path inner = GridPath(b);
    inner.AddArcBand(c, 34, 35.5f, 0, 2 * kPi);
    b.Fill(inner, WithAlpha(White, 0.22f));
    for (int i = 0; i < 4; ++i) {
        // The same upward chevron is turned by 0, 90, 180 and 270 degrees; the transform belongs
        // to the path, so each turn needs a fresh one.
        Path chevron(Grid(b) * Affine::RotateAbout(c, float(i) * kPi / 2));
        chevron.AddRoundPolygon({{64, 10}, {76, 22}, {52, 22}}, 1.5f);
        b.Fill(chevron, WithAlpha(White, 0.6f));
    }
}

// Stacks a shaded ball, a teal ring and a pale cap. The ring starts at radius 26 and the cap ends
// at 24, so 2 units of the ball show between them as a groove.
void JoystickKnob(Bitmap& b)
{
    const float u = Unit(b);
    Path knob = GridPath(b);
    knob.AddCircle({64, 62}, 50);
    Shade(b, knob, {White, Hex(0xDCE6F2), Hex(0x8C9CB4), Hex(0x18233A)}, {4 * u, 8 * u, 0.5f, 0.45f, true});
    Path ring = GridPath(b);
    ring.AddArcBand({64, 62}, 26, 32, 0, 2 * kPi);
    b.Fill(ring, WithAlpha(Teal.mid, 0.9f));
    Path cap = GridPath(b);
    cap.AddCircle({64, 62}, 24);
    // The gradient ends are the cap's own top and bottom, 62 - 24 = 38 and 62 + 24 = 86; dark
    // above light makes the cap look dished.
    b.Fill(b.Coverage(cap), Paint::Vertical(38 * u, 86 * u, {{0, Hex(0xC8D4E4)}, {1, White}}));
}

void FireButton(Bitmap& b, const Material& m, bool cannon)
{
    const float u = Unit(b);
    Path disc = GridPath(b);
    disc.AddCircle({64, 62}, 54);
    Path ring = GridPath(b);
    ring.AddArcBand({64, 62}, 54, 60, 0, 2 * kPi);
    b.Fill(ring, WithAlpha(White, 0.35f));
    Shade(b, disc, m, {3.5f * u, 8 * u, 0.5f, 0.4f, true});
    if (cannon) {
        // Applied right to left: move the shell's centre to the origin, shrink it, turn it 45
        // degrees, then set it on the disc's centre. A detail 20 units from (64, 64) ends up 11
        // units from (64, 62).
        const Affine g = Grid(b) * Affine::Translate({64, 62}) * Affine::Rotate(kPi / 4) * Affine::Scale(0.55f) *
                         Affine::Translate({-64, -64});
        WhiteGlyph(b, ShellPath(g), 3 * u);
    } else {
        Path bullets = GridPath(b);
        // Bullets are 12 wide and 18 apart, which leaves 6 units between neighbours for their dark
        // edges.
        for (float x : {46.0f, 64.0f, 82.0f}) {
            bullets.MoveTo({x - 6, 84})
                .LineTo({x - 6, 52})
                .CubicTo({x - 6, 44}, {x - 2, 40}, {x, 36})
                .CubicTo({x + 2, 40}, {x + 6, 44}, {x + 6, 52})
                .LineTo({x + 6, 84})
                .Close();
        }
        WhiteGlyph(b, bullets, 3 * u);
    }
}

// The backdrop of the small round battle buttons (pause, weapon, view): an icon goes on top.
void RoundButton(Bitmap& b)
{
    const float u = Unit(b);
    Path disc = GridPath(b);
    disc.AddCircle({64, 62}, 54);
    // The grown disc goes down first; the navy one then covers all but a 3-unit fringe, which is
    // left as a pale rim.
    b.Fill(Grown(disc, 3 * u, b), WithAlpha(White, 0.5f));
    b.Fill(disc, WithAlpha(Navy900, 0.7f));
}

void Pause(Bitmap& b)
{
    const float u = Unit(b);
    // The backdrop fills the whole disc, so drawn after the bars it would tint them.
    RoundButton(b);
    Path bars = GridPath(b);
    // Two bars 14 wide with 12 between them, centred on x = 64 and on the disc's own y = 62.
    bars.AddRoundRect({44, 36, 58, 88}, 4);
    bars.AddRoundRect({70, 36, 84, 88}, 4);
    WhiteGlyph(b, bars, 3 * u);
}

void Crosshair(Bitmap& b)
{
    const float u = Unit(b);
    const glm::vec2 c{64, 64};
    Path ring = GridPath(b);
    for (int i = 0; i < 4; ++i) {
        // Arcs sit on the diagonals and span 1.1 of the 1.57 radians in a quarter turn, which
        // leaves openings of about 27 degrees on the axes for the ticks.
        const float a = float(i) * kPi / 2 + kPi / 4;
        ring.AddArcBand(c, 36, 41, a - 0.55f, a + 0.55f);
    }
    for (int i = 0; i < 4; ++i) {
        Path tick(Grid(b) * Affine::RotateAbout(c, float(i) * kPi / 2));
        tick.AddRoundRect({61.5f, 8, 66.5f, 30}, 2);
        // Ticks join the arcs in one path, so a single grown mask edges them all and no dark edge
        // can fall across a white part.
        ring.Add(tick);
    }
    const Mask outer = Grown(ring, 2.5f * u, b);
    b.Fill(outer, WithAlpha(Ink, 0.75f));
    b.Fill(ring, White);
    Path dot = GridPath(b);
    dot.AddCircle(c, 5);
    b.Fill(Grown(dot, 2 * u, b), WithAlpha(Ink, 0.75f));
    b.Fill(dot, Red.mid);
}

// The gunner's sight laid over the zoomed view: an aiming chevron, stadia lines with ticks to each
// side and range marks below, white on a dark edge so it reads on sky and on grass.
void GunSight(Bitmap& b)
{
    const glm::vec2 c{256, 128};  // in pixels
    // No grid transform here: coordinates are bitmap pixels, tied to the 512 x 256 size registered
    // in AddHudSprites. Another size needs new numbers.
    Path lines;
    for (const float side : {-1.0f, 1.0f}) {
        const float from = c.x + side * 40, to = c.x + side * 236;
        // On the left side the line runs from 216 to 20, so min and max put the rectangle's edges
        // back in rising order.
        lines.AddRoundRect({std::min(from, to), c.y - 2, std::max(from, to), c.y + 2}, 1);
        lines.AddRoundRect({to - 2, c.y - 18, to + 2, c.y + 18}, 1);  // the line's end
        for (int i = 1; i <= 8; ++i) {
            // Ticks stand 62 to 216 pixels from the centre, 22 apart, with the even ones taller;
            // the last stops 20 short of the end bar at 236.
            const float x = c.x + side * (40 + float(i) * 22);
            const float h = i % 2 == 0 ? 11 : 6;
            lines.AddRoundRect({x - 1.2f, c.y - h, x + 1.2f, c.y}, 0.8f);
        }
    }
    for (const float side : {-1.0f, 1.0f}) {
        // Both arms hang from the centre and turn about it by 0.62 radians either way, so the
        // chevron's tip stays exactly on the aiming point.
        Path arm(Affine::RotateAbout(c, side * 0.62f));
        arm.AddRoundRect({c.x - 1.6f, c.y, c.x + 1.6f, c.y + 26}, 1.2f);
        lines.Add(arm);
    }
    lines.AddRoundRect({c.x - 1.2f, c.y + 40, c.x + 1.2f, c.y + 118}, 0.8f);
    for (int i = 0; i < 4; ++i) {
        // Marks fall at y = 180, 198, 216 and 234 and narrow from 20 to 8 pixels either side, all
        // within the vertical line's 168 to 246.
        const float y = c.y + 52 + float(i) * 18, w = 20 - float(i) * 4;
        lines.AddRoundRect({c.x - w, y - 1.2f, c.x + w, y + 1.2f}, 0.8f);
    }
    b.Fill(Grown(lines, 2.4f, b), WithAlpha(Ink, 0.7f));
    b.Fill(lines, WithAlpha(White, 0.95f));
}

void HpFrame(Bitmap& b)
{
    const Rect body{1, 1, float(b.Width()) - 1, float(b.Height()) - 1};
    Path shape;
    shape.AddRoundRect(body, body.Height() * 0.5f);
    b.Fill(shape, WithAlpha(Hex(0x000000), 0.85f));
    Path inner;
    // Inset by 2 with the radius cut by the same 2, so the rounded ends stay concentric and the
    // black border keeps an even width.
    inner.AddRoundRect({body.x0 + 2, body.y0 + 2, body.x1 - 2, body.y1 - 2}, body.Height() * 0.5f - 2);
    b.Fill(inner, WithAlpha(Navy900, 0.9f));
}

void HpFill(Bitmap& b, const Material& m)
{
    const Rect body{0.5f, 0.5f, float(b.Width()) - 0.5f, float(b.Height()) - 0.5f};
    Path shape;
    shape.AddRoundRect(body, body.Height() * 0.5f);
    const Mask face = b.Coverage(shape);
    b.Fill(face, Paint::Vertical(body.y0, body.y1, {{0, m.hi}, {0.5f, m.mid}, {1, m.low}}));
    Path shine;
    // The strip is a plain rectangle, so it is intersected with the bar's mask to keep the shine
    // inside the rounded ends.
    shine.AddRect({body.x0, body.y0 + 1.5f, body.x1, body.y0 + body.Height() * 0.4f});
    b.Fill(Intersection(b.Coverage(shine), face), WithAlpha(White, 0.4f), 1.0f, Blend::Atop);
}

void Minimap(Bitmap& b)
{
    const float u = Unit(b);
    const glm::vec2 c{64, 64};
    Path disc = GridPath(b);
    disc.AddCircle(c, 58);
    const Mask d = b.Coverage(disc);
    b.Fill(d, Paint::Radial(c * u, 58 * u, {{0, WithAlpha(Hex(0x0B3A3C), 0.55f)}, {1, WithAlpha(Navy950, 0.7f)}}));
    Path grid = GridPath(b);
    // Rings at 19 and 38 split the radius into equal thirds, the third being the rim's inner edge
    // at 57.
    for (float r : {19.0f, 38.0f})
        grid.AddArcBand(c, r - 0.6f, r + 0.6f, 0, 2 * kPi);
    grid.AddRect({63.4f, 8, 64.6f, 120});
    grid.AddRect({8, 63.4f, 120, 64.6f});
    b.Fill(Intersection(b.Coverage(grid), d), WithAlpha(Teal.hi, 0.35f));
    Path rim = GridPath(b);
    rim.AddArcBand(c, 57, 63, 0, 2 * kPi);
    Shade(b, rim, Steel, {2.5f * u, 3 * u, 0.6f, 0.2f});
    for (int i = 0; i < 24; ++i) {
        const float a = 2 * kPi * float(i) / 24;
        Path tick = GridPath(b);
        // Ticks come every 15 degrees and run from 58 to 61.5, inside the rim's 57 to 63. They
        // follow the rim, which would otherwise cover them.
        tick.MoveTo(c + 58.0f * glm::vec2(std::cos(a), std::sin(a)))
            .LineTo(c + 61.5f * glm::vec2(std::cos(a), std::sin(a)))
            .End();
        b.Fill(StrokePath(tick, 1.2f * u), WithAlpha(Steel.edge, 0.7f));
    }
    Path north = GridPath(b);
    north.AddRoundPolygon({{64, 0}, {71, 10}, {57, 10}}, 1);
    Shade(b, north, Red, {2 * u, 2 * u, 0.5f, 0});
}

// The player is an arrow (its heading), allies are dots, enemies diamonds: the shape tells them apart
// for players who cannot tell red from teal.
enum class MarkShape { Arrow, Dot, Diamond };

// The outline is 12 units wide, against 4 or less on the other HUD shapes, because a mark is just
// 24 or 32 pixels across: 12 of 128 units is about 2 pixels at 24.
void RadarMark(Bitmap& b, const Material& m, MarkShape shape)
{
    const float u = Unit(b);
    Path p = GridPath(b);
    switch (shape) {
    case MarkShape::Arrow: p.AddRoundPolygon({{64, 12}, {108, 112}, {64, 88}, {20, 112}}, 6); break;
    case MarkShape::Dot: p.AddCircle({64, 64}, 44); break;
    case MarkShape::Diamond: p.AddRoundPolygon({{64, 8}, {118, 64}, {64, 120}, {10, 64}}, 8); break;
    }
    Shade(b, p, m, {12 * u, 10 * u, 0.5f, 0.3f});
}

}  // namespace

void AddHudSprites(SpriteList& list)
{
    // The draw function is captured by value, as the list entry outlives this call. Fonts are
    // ignored because no HUD sprite contains text.
    const auto add = [&](const char* name, int w, int h, glm::ivec4 border, std::function<void(Bitmap&)> draw) {
        list.push_back({name, w, h, border, [draw](Bitmap& b, const Fonts&) { draw(b); }});
    };
    add("hud_joystick_base", 256, 256, {}, JoystickBase);
    add("hud_joystick_knob", 128, 128, {}, JoystickKnob);
    add("hud_fire_cannon", 160, 160, {}, [](Bitmap& b) { FireButton(b, Red, true); });
    add("hud_fire_gun", 128, 128, {}, [](Bitmap& b) { FireButton(b, Gold, false); });
    add("hud_pause", 80, 80, {}, Pause);
    add("hud_button_round", 96, 96, {}, RoundButton);
    add("hud_crosshair", 128, 128, {}, Crosshair);
    add("hud_gunsight", 512, 256, {}, GunSight);
    // A non-zero border marks a sliced sprite. The frame's rounded end spans x = 1 to 8, so a
    // border of 8 keeps it out of the stretched middle; the fill's ends stop at 6 in the same way.
    add("hud_hp_frame", 48, 16, {8, 7, 8, 7}, HpFrame);
    add("hud_hp_fill", 44, 12, {6, 5, 6, 5}, [](Bitmap& b) { HpFill(b, Green); });
    add("hud_hp_fill_enemy", 44, 12, {6, 5, 6, 5}, [](Bitmap& b) { HpFill(b, Red); });
    add("hud_minimap_frame", 256, 256, {}, Minimap);
    add("hud_radar_player", 32, 32, {}, [](Bitmap& b) {
        RadarMark(b, {White, White, Hex(0xB8C6DA), Ink}, MarkShape::Arrow);
    });
    add("hud_radar_friend", 24, 24, {}, [](Bitmap& b) { RadarMark(b, Teal, MarkShape::Dot); });
    add("hud_radar_enemy", 24, 24, {}, [](Bitmap& b) { RadarMark(b, Red, MarkShape::Diamond); });
}

}  // namespace mg::art

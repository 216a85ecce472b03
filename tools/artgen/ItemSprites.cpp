// Consumable items and the tank piece icons (blueprint fragments), 128 px.
#include "tools/artgen/SpriteDef.h"
#include "tools/artgen/Style.h"

#include <cmath>

// Drawing code is laid out by hand, the arguments after each shape's lambda included.
// clang-format off

namespace mg::art {

namespace {

using namespace palette;

// Paints the five consumable items and the eight tank pieces from layered vector shapes on a
// 128-unit grid. Each picture is painted into a layer handed over by WithShadow, so one soft
// shadow falls from the whole object and not from its separate parts. Shell and Cartridge take a
// transform, which lets one shape be placed several times at different angles and sizes, and L
// scales outlines to match but holds them to at least one pixel. Parts go down back to front, and
// later ones hide the joints of earlier ones. AddItemSprites and AddPieceSprites register the draw
// functions for later use.
Look L(float k, float outline, float gloss = 0.3f) { return {std::max(1.0f, outline * k), 4 * k, 0.5f, gloss}; }

// A shell standing on y = 50, nose up, 24 wide.
void Shell(Bitmap& l, const Affine& place)
{
    // The transform already includes the grid, so this factor covers both bitmap size and
    // placement: at one pixel per unit, a shell scaled by 0.8 gets an outline of 3.5 * 0.8 = 2.8
    // pixels.
    const float k = place.ScaleFactor();
    Path nose(place);
    nose.MoveTo({-12, -8}).LineTo({-12, -28}).CubicTo({-12, -50}, {-5, -60}, {0, -66}).CubicTo({5, -60}, {12, -50}, {12, -28}).LineTo({12, -8}).Close();
    Shade(l, nose, DarkSteel, L(k, 3.5f, 0.35f));
    Path band(place);
    band.AddRect({-12, -24, 12, -17});
    // Atop paints only where the layer already has paint, so the square-ended band cannot spill
    // past the nose. The red tip below relies on the same rule.
    l.Fill(band, Red.mid, 1.0f, Blend::Atop);
    Path tip(place);
    tip.MoveTo({-6.5f, -56}).CubicTo({-4, -61}, {-2, -63}, {0, -66}).CubicTo({2, -63}, {4, -61}, {6.5f, -56}).Close();
    l.Fill(tip, Red.mid, 1.0f, Blend::Atop);
    Path casing(place);
    // The casing starts at y = -10 and the nose ends at -8, so the casing must come second to hide
    // the nose's flat base.
    casing.AddRoundRect({-13, -10, 13, 46}, 2);
    Shade(l, casing, Brass, L(k, 3.5f, 0.3f));
    Path rim(place);
    rim.AddRoundRect({-15, 42, 15, 51}, 2);
    Shade(l, rim, Brass, L(k, 3.5f, 0.2f));
}

void Bullet(Bitmap& b)
{
    WithShadow(b, [](Bitmap& l) {
        const Affine g = Grid(l);
        // Outer shells lean outwards by 0.28 radians, about 16 degrees. They are drawn first so
        // that the larger middle shell overlaps them.
        Shell(l, g * Affine::Translate({34, 72}) * Affine::Rotate(-0.28f) * Affine::Scale(0.8f));
        Shell(l, g * Affine::Translate({94, 72}) * Affine::Rotate(0.28f) * Affine::Scale(0.8f));
        Shell(l, g * Affine::Translate({64, 70}) * Affine::Scale(0.92f));
    }, {0, 3 * Unit(b)}, 3 * Unit(b));
}

// A small cartridge pointing along +x from the origin.
void Cartridge(Bitmap& l, const Affine& place)
{
    const float k = place.ScaleFactor();
    Path tip(place);
    // The tip begins at x = 18, under the casing's end at 20, so no seam shows once the casing is
    // drawn over it.
    tip.MoveTo({18, -6}).CubicTo({28, -6}, {34, -3}, {38, 0}).CubicTo({34, 3}, {28, 6}, {18, 6}).Close();
    Shade(l, tip, Copper, L(k, 3, 0.35f));
    Path casing(place);
    casing.AddRoundRect({-18, -7, 20, 7}, 2);
    Shade(l, casing, Brass, L(k, 3, 0.35f));
}

void AmmoBelt(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        // Cartridges lie across a curving belt.
        const glm::vec2 p0{14, 100}, p1{52, 116}, p2{92, 80}, p3{106, 22};
        // Evaluates the cubic Bezier that CubicTo draws. At t = 0.5 the weights are 1, 3, 3 and 1
        // eighths, which gives (69, 88.75).
        const auto at = [&](float t) {
            const float s = 1 - t;
            return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
        };
        Path belt = GridPath(l);
        belt.MoveTo(p0).CubicTo(p1, p2, p3).End();
        // The path is already in pixels when stroked, so the belt's width of 12 units has to be
        // multiplied by u.
        Shade(l, StrokePath(belt, 12 * u), DarkSteel, {3 * u, 2 * u, 0.4f, 0});
        constexpr int count = 7;
        for (int i = 0; i < count; ++i) {
            // Half a step is added so that cartridges keep clear of the belt's ends: t runs from
            // 0.07 to 0.93, and the fourth of seven sits at 0.5.
            const float t = (float(i) + 0.5f) / float(count);
            // The direction comes from two points close to either side of t; with t between 0.07
            // and 0.93, both stay on the curve.
            const glm::vec2 c = at(t), d = at(t + 0.01f) - at(t - 0.01f);
            // A quarter turn off the belt's direction lays the cartridge across it. At t = 0.5 the
            // belt heads about -41 degrees, so the cartridge points to about -131.
            const float angle = std::atan2(d.y, d.x) - kPi / 2;
            // The shift of 4 comes after the scaling and before the turn, so it runs along the
            // cartridge's own axis. The cartridge then reaches from about 11 units behind the
            // belt's middle to 35 in front.
            Cartridge(l, Grid(l) * Affine::Translate(c) * Affine::Rotate(angle) * Affine::Translate({4, 0}) * Affine::Scale(0.82f));
        }
    }, {0, 3 * u}, 3 * u);
}

void Scope(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        // All parts are laid out along a level x axis, and this transform tilts them together by
        // about 24 degrees. New parts should use it too, or they will not line up.
        const Affine place = Grid(l) * Affine::Translate({64, 70}) * Affine::Rotate(-0.42f);
        Path mount(place);
        mount.AddRoundRect({-26, 10, -14, 26}, 2);
        mount.AddRoundRect({14, 10, 26, 26}, 2);
        Shade(l, mount, DarkSteel, L(u, 3.5f, 0));
        Path tube(place);
        tube.AddRoundRect({-44, -9, 40, 9}, 4);
        Shade(l, tube, DarkSteel, L(u, 4, 0.35f));
        Path bell(place);
        // The bell starts at x = 30, inside the tube that ends at 40, and is drawn later to cover
        // the tube's end. The eyepiece overlaps the other end in the same way.
        bell.AddRoundPolygon({{30, -10}, {40, -17}, {58, -17}, {58, 17}, {40, 17}, {30, 10}}, 3);
        Shade(l, bell, DarkSteel, L(u, 4, 0.35f));
        Path eye(place);
        eye.AddRoundRect({-58, -13, -40, 13}, 4);
        Shade(l, eye, DarkSteel, L(u, 4, 0.3f));
        Path knob(place);
        knob.AddRoundRect({-6, -22, 6, -9}, 2);
        Shade(l, knob, Gold, L(u, 3.5f, 0.3f));
        Path lens(place);
        // Centred on the bell's front edge at x = 58, and with a half-height of 15 against the
        // bell's 17, so a dark lip remains around the glass.
        lens.AddEllipse({58, 0}, 5, 15);
        Shade(l, lens, Glass, L(u, 2.5f, 0.6f));
    }, {0, 3 * u}, 3 * u);
    // Painted on the bitmap itself after the shadow pass, so the sparkle casts no shadow. Its
    // place is in pixels and does not follow the scope's tilt; the lens centre lands near (117,
    // 46).
    Sparkle(b, glm::vec2{104, 40} * u, 11 * u);
}

void Repair(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        Path handle = GridPath(l);
        // Both legs of the handle end at y = 50, below the box's top at 46, so the box drawn next
        // hides the stroke's ends.
        handle.MoveTo({44, 50}).LineTo({44, 36}).QuadTo({44, 28}, {52, 28}).LineTo({76, 28}).QuadTo({84, 28}, {84, 36}).LineTo({84, 50}).End();
        Shade(l, StrokePath(handle, 9 * u), Steel, L(u, 3.5f, 0.2f));
        Path box = GridPath(l);
        box.AddRoundRect({12, 46, 116, 114}, 10);
        Shade(l, box, Red, L(u, 4.5f, 0.35f));
        Path seam = GridPath(l);
        seam.AddRect({12, 64, 116, 67});
        l.Fill(seam, WithAlpha(Red.edge, 0.6f), 1.0f, Blend::Atop);
        for (float x : {30.0f, 98.0f}) {
            Path latch = GridPath(l);
            // Latches span y = 58 to 74 and so bridge the lid seam at 64 to 67; they must be drawn
            // after it.
            latch.AddRoundRect({x - 7, 58, x + 7, 74}, 3);
            Shade(l, latch, Gold, L(u, 3, 0.3f));
        }
        Path cross = GridPath(l);
        // Two bars of 36 by 16 cross at (64, 90). Sharing one path lets WhiteGlyph treat them as a
        // single shape, with no edge where they meet.
        cross.AddRoundRect({56, 72, 72, 108}, 3);
        cross.AddRoundRect({46, 82, 82, 98}, 3);
        WhiteGlyph(l, cross, 3 * u);
    }, {0, 3 * u}, 3 * u);
}

void ReactiveArmor(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        const Affine place = Grid(l) * Affine::RotateAbout({64, 64}, -0.12f);
        Path plate(place);
        plate.AddRoundRect({12, 20, 116, 112}, 10);
        Shade(l, plate, Steel, L(u, 4.5f, 0.3f));
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                // Bricks are 26 by 36 on a pitch of 30 by 40, so 4 units of plate show between
                // them. The last one ends at (106, 104), inside the plate's (116, 112).
                const float x = 20 + float(col) * 30, y = 28 + float(row) * 40;
                Path brick(place);
                brick.AddRoundRect({x, y, x + 26, y + 36}, 5);
                Shade(l, brick, Moss, L(u, 3, 0.3f));
                Path bolt(place);
                bolt.AddCircle({x + 13, y + 8}, 3);
                Shade(l, bolt, Steel, L(u, 1.5f, 0));
            }
        // This is the lightning flash, not one of the round bolts above. It uses the plain grid
        // and so stays upright while the plate is tilted.
        Path bolt = GridPath(l);
        bolt.AddRoundPolygon({{98, 56}, {72, 90}, {88, 90}, {80, 120}, {112, 80}, {96, 80}, {108, 56}}, 2);
        Shade(l, bolt, Gold, L(u, 4, 0.35f));
    }, {0, 3 * u}, 3 * u);
}

// --- tank pieces ---------------------------------------------------------------------------

const Color kPieceAccent[8] = {Hex(0xFFC933), Hex(0x2BD3BF), Hex(0xF2493B), Hex(0x6FD13A),
                               Hex(0xC45CF7), Hex(0xFF8A2B), Hex(0x58B8FF), Hex(0xFF6FAE)};

// White line drawing of part `index` in the piece's grid.
Path PieceDrawing(const Bitmap& b, int index)
{
    // Holds centre lines with no width; Piece strokes them. Subpaths finish with End, which leaves
    // them open, so a closed outline has to return to its first point itself.
    Path d = GridPath(b);
    const auto circle = [&](glm::vec2 c, float r) {
        d.ArcTo(c, r, 0, 2 * kPi).End();
    };
    switch (index) {
    case 0:  // hull with road wheels
        d.MoveTo({28, 58}).LineTo({42, 48}).LineTo({96, 48}).LineTo({104, 58}).LineTo({100, 70}).LineTo({30, 70}).LineTo({28, 58}).End();
        for (float x : {40.0f, 56.0f, 72.0f, 88.0f})
            circle({x, 78}, 7);
        break;
    case 1:  // turret and gun
        d.MoveTo({30, 80}).LineTo({36, 58}).LineTo({54, 50}).LineTo({78, 50}).LineTo({88, 62}).LineTo({90, 80}).LineTo({30, 80}).End();
        // The barrel is left open at the turret, where its two ends meet the turret's sloping
        // front line.
        d.MoveTo({88, 64}).LineTo({108, 64}).LineTo({108, 70}).LineTo({89, 70}).End();
        d.MoveTo({48, 50}).LineTo({50, 42}).LineTo({64, 42}).LineTo({66, 50}).End();
        break;
    case 2:  // barrel and muzzle brake
        d.MoveTo({24, 58}).LineTo({84, 60}).MoveTo({24, 70}).LineTo({84, 68}).End();
        d.MoveTo({84, 54}).LineTo({102, 54}).LineTo({102, 74}).LineTo({84, 74}).LineTo({84, 54}).End();
        d.MoveTo({48, 56}).LineTo({48, 72}).MoveTo({58, 56}).LineTo({58, 72}).End();
        break;
    case 3:  // sprocket and track
        circle({54, 64}, 18);
        circle({54, 64}, 6);
        for (int i = 0; i < 8; ++i) {
            // Eight teeth, 45 degrees apart, reach from radius 18 to 24. The track lines at y = 40
            // and 88 are 64 - 24 and 64 + 24, so they touch the outermost teeth.
            const float a = float(i) * kPi / 4;
            d.MoveTo(glm::vec2{54, 64} + 18.0f * glm::vec2(std::cos(a), std::sin(a)))
                .LineTo(glm::vec2{54, 64} + 24.0f * glm::vec2(std::cos(a), std::sin(a)))
                .End();
        }
        d.MoveTo({54, 40}).LineTo({104, 40}).MoveTo({54, 88}).LineTo({104, 88}).End();
        break;
    case 4:  // engine block
        d.MoveTo({30, 56}).LineTo({98, 56}).LineTo({98, 88}).LineTo({30, 88}).LineTo({30, 56}).End();
        // Cylinders are 14 wide with 8 between them and have no bottom line, since the block's top
        // edge at y = 56 closes them.
        for (float x : {36.0f, 58.0f, 80.0f})
            d.MoveTo({x, 56}).LineTo({x, 44}).LineTo({x + 14, 44}).LineTo({x + 14, 56}).End();
        d.MoveTo({38, 72}).LineTo({90, 72}).End();
        break;
    case 5:  // commander's cupola from above
        circle({64, 64}, 24);
        circle({64, 64}, 12);
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * kPi / 3;
            const glm::vec2 c = glm::vec2{64, 64} + 24.0f * glm::vec2(std::cos(a), std::sin(a));
            circle(c, 4);
        }
        break;
    case 6:  // road wheel
        circle({64, 64}, 26);
        circle({64, 64}, 18);
        circle({64, 64}, 5);
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * kPi / 3 + 0.3f;
            // Holes at radius 11 with a size of 2.5 cover 8.5 to 13.5, clear of both the hub at 5
            // and the ring at 18.
            circle(glm::vec2{64, 64} + 11.0f * glm::vec2(std::cos(a), std::sin(a)), 2.5f);
        }
        break;
    default:  // armour plate with rivets
        d.MoveTo({34, 44}).LineTo({90, 40}).LineTo({96, 84}).LineTo({38, 88}).LineTo({34, 44}).End();
        for (glm::vec2 c : {glm::vec2{42, 50}, glm::vec2{84, 48}, glm::vec2{88, 78}, glm::vec2{46, 80}})
            circle(c, 2.5f);
        break;
    }
    return d;
}

// Jigsaw outline: tabs out at the top and right, sockets in at the left and bottom.
void PieceShape(const Bitmap& b, Path& body, Path& sockets)
{
    body = GridPath(b);
    body.AddRoundRect({20, 26, 102, 108}, 8);
    // Tab centres lie 4 units outside the body's edge, so a circle of radius 12 stands out by 16,
    // up to y = 10 and across to x = 118.
    body.AddCircle({61, 22}, 12);
    body.AddCircle({106, 67}, 12);
    sockets = GridPath(b);
    // Sockets are centred right on the edge and kept in a path of their own, because Piece passes
    // them to Shade separately from the body.
    sockets.AddCircle({20, 67}, 11);
    sockets.AddCircle({61, 108}, 11);
}

void Piece(Bitmap& b, int index)
{
    const float u = Unit(b);
    WithShadow(b, [&](Bitmap& l) {
        Path body, sockets;
        PieceShape(l, body, sockets);
        // Keep the returned mask: the grid paper and the inner glow below are both confined to it.
        const Mask m = Shade(l, body, Blueprint, {4.5f * u, 5 * u, 0.45f, 0.25f}, &sockets);
        // Grid paper.
        Path grid = GridPath(l);
        // Lines fall at 14, 24 and so on up to 114 in both directions, and run past the outline on
        // purpose, since the mask trims them.
        for (float t = 14; t < 120; t += 10) {
            grid.MoveTo({t, 6}).LineTo({t, 122}).End();
            grid.MoveTo({6, t}).LineTo({122, t}).End();
        }
        l.Fill(Intersection(l.Coverage(StrokePath(grid, 1.0f * u)), m), WithAlpha(Blueprint.hi, 0.28f), 1.0f, Blend::Atop);
        InnerGlow(l, m, 2.5f * u, WithAlpha(White, 0.55f));
        const Path drawing = StrokePath(PieceDrawing(l, index), 3.6f * u);
        // The glow goes under the white strokes; after them it would tint the lines.
        Glow(l, l.Coverage(drawing), 2 * u, WithAlpha(Blueprint.hi, 0.6f));
        l.Fill(drawing, White);
        // A coloured stamp tells the pieces apart at a glance.
        Path stamp = GridPath(l);
        stamp.AddCircle({92, 96}, 10);
        // The remainder keeps any non-negative index inside the eight colours, just as
        // PieceDrawing falls back to the armour plate for an index above 6.
        const Color c = kPieceAccent[index % 8];
        // Builds a whole material from the one accent, from highlight to edge: half lighter, as it
        // is, then 35 and 75 percent darker.
        Shade(l, stamp, {Lighten(c, 0.5f), c, Darken(c, 0.35f), Darken(c, 0.75f)}, {3 * u, 3 * u, 0.6f, 0.4f});
        Path gear = GridPath(l);
        gear.AddStar({92, 96}, 6, 3.5f, 6);
        l.Fill(gear, WithAlpha(White, 0.85f));
    }, {0, 3 * u}, 3 * u);
}

}  // namespace

void AddItemSprites(SpriteList& list)
{
    // Takes a plain function pointer, so an item's draw function must be free of captured state;
    // the pointer is copied into the list entry.
    const auto add = [&](const char* name, void (*draw)(Bitmap&)) {
        list.push_back({name, 128, 128, {}, [draw](Bitmap& b, const Fonts&) { draw(b); }});
    };
    add("ui_item_bullet", Bullet);
    add("ui_item_gun", AmmoBelt);
    add("ui_item_scope", Scope);
    add("ui_item_repair", Repair);
    add("ui_item_armor", ReactiveArmor);
}

void AddPieceSprites(SpriteList& list)
{
    // The index is captured by value because drawing happens long after this loop has ended. Names
    // run from ui_tankpiece_00 to ui_tankpiece_07; the fixed 0 gives two digits for indices below
    // 10 alone.
    for (int i = 0; i < 8; ++i)
        list.push_back({"ui_tankpiece_0" + std::to_string(i), 128, 128, {}, [i](Bitmap& b, const Fonts&) { Piece(b, i); }});
}

}  // namespace mg::art
// clang-format on

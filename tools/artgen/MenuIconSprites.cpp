// Lobby menu icons and the four upgradable parts: small coloured illustrations, 128 px.
#include "tools/artgen/SpriteDef.h"
#include "tools/artgen/Style.h"

#include <cmath>

// Drawing code is laid out by hand, the arguments after each shape's lambda included.
// clang-format off

namespace mg::art {

namespace {

using namespace palette;

// Line widths are multiplied by Unit(b), so an outline keeps its proportion to the drawing at
// other bitmap sizes. The gloss and the 0.5 are passed on unscaled. Garage takes its looks from
// here; the other icons write the same fields out by hand.
Look Outlined(const Bitmap& b, float outline = 4.5f, float gloss = 0.3f)
{
    const float u = Unit(b);
    return {outline * u, 5 * u, 0.5f, gloss, false};
}

void Garage(Bitmap& b)
{
    // Shapes go on l, the bitmap that WithShadow hands to the lambda, and later shapes cover
    // earlier ones. The shadow's offset and last argument lie outside the grid paths, so they need
    // Unit(b) themselves.
    WithShadow(b, [](Bitmap& l) {
        Path hall = GridPath(l);
        // The outline mirrors about x = 64 (12 with 116, 14 with 114). Halfway along the roof
        // curve y is (64 + 3*26 + 3*26 + 64) / 8 = 35.5, which leaves the sign, starting at 38,
        // just under the roof.
        hall.MoveTo({12, 112}).LineTo({12, 64}).CubicTo({14, 26}, {114, 26}, {116, 64}).LineTo({116, 112}).Close();
        Shade(l, hall, Slate, Outlined(l));
        Path door = GridPath(l);
        door.AddRoundRect({32, 62, 96, 112}, 4, 4, 0, 0);
        Shade(l, door, DarkSteel, Outlined(l, 3, 0));
        // Gives five slats, at y = 72, 81, 90, 99 and 108. The last ends at 110.5, still above the
        // door's foot at 112, so a larger limit or thicker slats would spill out.
        for (float y = 72; y < 110; y += 9) {
            Path slat = GridPath(l);
            slat.AddRect({34, y, 94, y + 2.5f});
            l.Fill(slat, WithAlpha(Ink, 0.55f));
        }
        Path sign = GridPath(l);
        sign.AddRoundRect({48, 38, 80, 54}, 4);
        Shade(l, sign, Gold, Outlined(l, 3, 0.4f));
    }, {0, 3 * Unit(b)}, 3 * Unit(b));
}

void Upgrade(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        // A spanner lying across, under a rising arrow.
        Path wrench(Grid(l) * Affine::RotateAbout({64, 64}, -kPi / 4));
        // The spanner is laid out flat along y = 64 and tilted by its path's transform, which
        // keeps the coordinates simple. The jaw needs the very same transform, or it would no
        // longer line up with the head at x = 26.
        wrench.AddRoundRect({30, 56, 98, 72}, 8);
        wrench.AddCircle({26, 64}, 20);
        Path jaw(Grid(l) * Affine::RotateAbout({64, 64}, -kPi / 4));
        jaw.AddRect({0, 57, 28, 71});
        Shade(l, wrench, Steel, {4.5f * u, 5 * u, 0.5f, 0.3f}, &jaw);
        Path arrow = GridPath(l);
        // Symmetric about x = 86: the head spans 50 to 122 and the shaft 71 to 101. It is drawn
        // after the spanner and so lies over it.
        arrow.AddRoundPolygon({{86, 10}, {122, 50}, {101, 50}, {101, 98}, {71, 98}, {71, 50}, {50, 50}}, 4);
        Shade(l, arrow, Green, {4.5f * u, 5 * u, 0.55f, 0.35f});
    }, {0, 3 * u}, 3 * u);
}

void Mercenary(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        Path dome = GridPath(l);
        dome.MoveTo({18, 86}).CubicTo({16, 14}, {112, 14}, {110, 86}).Close();
        Shade(l, dome, Olive, {4.5f * u, 7 * u, 0.55f, 0.35f});
        Path band = GridPath(l);
        band.AddRect({10, 66, 118, 76});
        // The band is drawn from 10 to 118, wider than the dome's base at 18 to 110, and is cut to
        // shape by the dome's coverage. That way it follows the curve without its ends being
        // worked out.
        l.Fill(Intersection(l.Coverage(band), l.Coverage(dome)), WithAlpha(Olive.edge, 0.45f), 1.0f, Blend::Atop);
        Path brim = GridPath(l);
        // Covers y = 80 to 96, which hides the dome's flat bottom edge at 86. It must therefore
        // come after the dome.
        brim.AddRoundRect({6, 80, 122, 96}, 8);
        Shade(l, brim, Olive, {4.5f * u, 3 * u, 0.5f, 0.2f});
        Path emblem = GridPath(l);
        emblem.AddRoundPolygon(StarPoints({64, 50}, 16, 7), 1.5f);
        Shade(l, emblem, Gold, {3 * u, 3 * u, 0.5f, 0.3f});
    }, {0, 3 * u}, 3 * u);
}

void Supply(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        Path crate = GridPath(l);
        crate.AddRoundRect({14, 30, 114, 116}, 6);
        // Shade returns the mask of the crate, kept here to clip the seams and the brace that are
        // painted on it.
        const Mask body = Shade(l, crate, Wood, {4.5f * u, 4 * u, 0.5f, 0.15f});
        for (float y : {58.0f, 87.0f}) {
            Path seam = GridPath(l);
            seam.AddRect({14, y, 114, y + 2.5f});
            l.Fill(Intersection(l.Coverage(seam), body), WithAlpha(Wood.edge, 0.6f), 1.0f, Blend::Atop);
        }
        // The brace is a thick line with square-cut ends. Its corners are trimmed by the crate's
        // mask, and its upper end at y = 40 is partly covered by the lid, which is drawn next.
        Path brace = GridLine(l, {{26, 106}, {102, 40}}, 13, LineCap::Butt);
        l.Fill(Intersection(l.Coverage(brace), body), Wood.hi);
        Path lid = GridPath(l);
        lid.AddRoundRect({8, 20, 120, 40}, 6);
        Shade(l, lid, Wood, {4.5f * u, 4 * u, 0.55f, 0.3f});
        // The first two bolts sit at mid-height of the lid, which runs from 20 to 40, and the
        // other two near the crate's foot. The x values mirror about 64, as 22 + 106 and 24 + 104
        // both make 128.
        for (glm::vec2 c : {glm::vec2{22, 30}, glm::vec2{106, 30}, glm::vec2{24, 106}, glm::vec2{104, 106}}) {
            Path bolt = GridPath(l);
            bolt.AddCircle(c, 5);
            Shade(l, bolt, Steel, {2 * u, 2 * u, 0.6f, 0});
        }
    }, {0, 3 * u}, 3 * u);
}

void Store(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        Path shop = GridPath(l);
        shop.AddRect({20, 56, 108, 114});
        Shade(l, shop, Teal, {4.5f * u, 4 * u, 0.45f, 0});
        Path window = GridPath(l);
        window.AddRoundRect({30, 72, 64, 102}, 4);
        Shade(l, window, Glass, {3 * u, 3 * u, 0.4f, 0.5f});
        Path door = GridPath(l);
        door.AddRoundRect({74, 70, 98, 114}, 4, 4, 0, 0);
        Shade(l, door, Wood, {3 * u, 3 * u, 0.4f, 0});
        // A striped awning with a scalloped edge.
        Path awning = GridPath(l);
        awning.AddPolygon({{22, 18}, {106, 18}, {120, 54}, {8, 54}});
        // Seven circles of radius 8 stand 16 apart, at x = 16, 32 and so on to 112. They touch one
        // another and span 8 to 120, exactly the awning's lower edge. Being in the same path, they
        // share its outline and its mask.
        for (int i = 0; i < 7; ++i)
            awning.AddCircle({8 + 8 + float(i) * 16, 54}, 8);
        const Mask cover = Shade(l, awning, Red, {4.5f * u, 4 * u, 0.45f, 0.3f});
        // The awning is divided into seven strips, 84 / 7 = 12 wide at the top and 112 / 7 = 16 at
        // the bottom. Taking i = 0, 2, 4 and 6 paints both outer strips white. For i = 2 the
        // stripe runs from 46..58 down to 40..56.
        for (int i = 0; i < 7; i += 2) {
            const float x0 = 8 + float(i) * 16, x1 = x0 + 16;
            Path stripe = GridPath(l);
            // Reaches from y = 10 to 64, past the awning at both ends, so the white also fills the
            // scallops down to 62. The mask from Shade cuts off the excess.
            stripe.AddPolygon({{22 + float(i) * 12, 10}, {22 + float(i + 1) * 12, 10}, {x1, 64}, {x0, 64}});
            l.Fill(Intersection(l.Coverage(stripe), cover), WithAlpha(White, 0.92f), 1.0f, Blend::Atop);
        }
    }, {0, 3 * u}, 3 * u);
}

// Draws one sword into the layer it is given and adds no shadow, so Battle can put two of them
// under a single one.
void Sword(Bitmap& l, float angle, bool flip)
{
    const float u = Unit(l);
    // The blades cross a little above their guards.
    const Affine place = Grid(l) * Affine::Translate({64, 60}) * Affine::Rotate(angle) * Affine::Translate({-14, 0}) *
                         Affine::Scale(1, flip ? -1.0f : 1.0f);
    Path blade(place);
    blade.AddPolygon({{-18, -7}, {44, -7}, {58, 0}, {44, 7}, {-18, 7}});
    Shade(l, blade, Steel, {3.5f * u, 3 * u, 0.5f, 0.3f});
    Path grip(place);
    grip.AddRoundRect({-44, -5, -22, 5}, 3);
    Shade(l, grip, Wood, {3 * u, 2 * u, 0.4f, 0});
    // Drawn last because it hides the joint: the grip ends at -22, the blade starts at -18, and
    // the guard covers -26 to -17. The circle at -47 likewise covers the grip's other end.
    Path guard(place);
    guard.AddRoundRect({-26, -17, -17, 17}, 4);
    guard.AddCircle({-47, 0}, 7);
    Shade(l, guard, Gold, {3.5f * u, 3 * u, 0.55f, 0.3f});
}

void Battle(Bitmap& b)
{
    WithShadow(b, [](Bitmap& l) {
        // The two angles mirror each other about the vertical. The second sword is painted over
        // the first where they cross.
        Sword(l, -3 * kPi / 4, false);
        Sword(l, -kPi / 4, true);
    }, {0, 3 * Unit(b)}, 3 * Unit(b));
}

void Rank(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        Path handles = GridPath(l);
        // The arcs are open half circles on the outer sides of the cup. StrokePath turns them into
        // a band 8 grid units wide that Shade can fill like other shapes. The cup is drawn later
        // and lies in front.
        handles.ArcTo({34, 44}, 17, kPi / 2, 3 * kPi / 2).End();
        handles.ArcTo({94, 44}, 17, -kPi / 2, kPi / 2).End();
        Shade(l, StrokePath(handles, 8 * u), Gold, {3.5f * u, 3 * u, 0.5f, 0});
        Path plinth = GridPath(l);
        plinth.AddRoundRect({28, 104, 100, 120}, 4);
        Shade(l, plinth, Navy, {4 * u, 3 * u, 0.5f, 0.2f});
        Path stem = GridPath(l);
        stem.AddRect({56, 78, 72, 96});
        stem.AddRoundRect({40, 92, 88, 106}, 4);
        Shade(l, stem, Gold, {4 * u, 3 * u, 0.5f, 0});
        Path cup = GridPath(l);
        cup.MoveTo({30, 16}).LineTo({98, 16}).CubicTo({98, 70}, {80, 84}, {64, 84}).CubicTo({48, 84}, {30, 70}, {30, 16}).Close();
        Shade(l, cup, Gold, {4.5f * u, 7 * u, 0.6f, 0.4f});
        Path emblem = GridPath(l);
        emblem.AddRoundPolygon(StarPoints({64, 44}, 17, 7.5f), 1.5f);
        Shade(l, emblem, {White, Hex(0xFFF6D8), Hex(0xF5C75A), Gold.edge}, {2.5f * u, 2 * u, 0.4f, 0});
    }, {0, 3 * u}, 3 * u);
    // Painted on b after WithShadow has returned, so the sparkle is not part of the shadowed
    // layer. No grid path is involved, hence the position and the size are scaled by u here.
    Sparkle(b, glm::vec2{100, 22} * u, 11 * u);
}

void Attendance(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        Path page = GridPath(l);
        page.AddRoundRect({14, 24, 114, 116}, 10);
        Shade(l, page, Paper, {4.5f * u, 3 * u, 0.4f, 0});
        Path header = GridPath(l);
        header.AddRoundRect({14, 24, 114, 52}, 10, 10, 0, 0);
        Shade(l, header, Red, {4.5f * u, 3 * u, 0.5f, 0.3f});
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                Path cell = GridPath(l);
                // Cells are 16 by 12 with gaps of 5, which gives the steps of 21 and 17. The last
                // one ends at x = 87 + 16 = 103 and y = 94 + 12 = 106, inside the page's 114 and
                // 116.
                const float x = 24 + float(col) * 21, y = 60 + float(row) * 17;
                cell.AddRoundRect({x, y, x + 16, y + 12}, 3);
                l.Fill(cell, Hex(0xD3DBE8));
            }
        for (float x : {40.0f, 88.0f}) {
            Path ring = GridPath(l);
            ring.AddRoundRect({x - 6, 12, x + 6, 36}, 6);
            Shade(l, ring, Steel, {3 * u, 2 * u, 0.5f, 0.3f});
        }
        Shade(l, GridLine(l, {{52, 84}, {68, 100}, {104, 58}}, 13), Green, {4 * u, 4 * u, 0.6f, 0.35f});
    }, {0, 3 * u}, 3 * u);
}

void PartCannon(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        // The gun lies along the local x axis with its origin near the breech, then is turned by
        // 30 degrees. The muzzle at x = 114 lands near (119, 35), so a much longer gun would leave
        // the 128 grid.
        const Affine place = Grid(l) * Affine::Translate({20, 92}) * Affine::Rotate(-kPi / 6);
        Path barrel(place);
        barrel.AddRect({20, -7, 98, 7});
        Shade(l, barrel, Steel, {3.5f * u, 3 * u, 0.5f, 0.3f});
        Path sleeve(place);
        sleeve.AddRoundRect({50, -10, 64, 10}, 3);
        Shade(l, sleeve, DarkSteel, {3.5f * u, 3 * u, 0.5f, 0});
        Path brake(place);
        brake.AddRoundRect({94, -11, 114, 11}, 3);
        Path slot(place);
        // Runs from -12 to 12, one unit past the brake on both sides, so it crosses the full width
        // of the brake.
        slot.AddRect({100, -12, 106, 12});
        Shade(l, brake, DarkSteel, {3.5f * u, 3 * u, 0.5f, 0.2f}, &slot);
        // Comes last to cover the barrel's rear end: the barrel starts at 20 and the breech
        // reaches 24.
        Path breech(place);
        breech.AddRoundRect({-6, -16, 24, 16}, 5);
        Shade(l, breech, Moss, {4 * u, 4 * u, 0.5f, 0.3f});
    }, {0, 3 * u}, 3 * u);
}

void PartTurret(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        Path gun = GridPath(l);
        gun.AddRect({96, 62, 124, 74});
        Shade(l, gun, Steel, {3.5f * u, 3 * u, 0.5f, 0.3f});
        Path ring = GridPath(l);
        ring.AddRoundRect({22, 88, 106, 104}, 4);
        Shade(l, ring, DarkSteel, {4 * u, 3 * u, 0.4f, 0});
        // Placed before the body, whose top edge at y = 42 then hides the lower part of this
        // shape, which goes down to 50.
        Path cupola = GridPath(l);
        cupola.AddRoundRect({40, 26, 72, 50}, 8, 8, 2, 2);
        Shade(l, cupola, Moss, {4 * u, 3 * u, 0.5f, 0.3f});
        Path body = GridPath(l);
        body.AddRoundPolygon({{10, 92}, {20, 56}, {44, 42}, {90, 42}, {108, 58}, {112, 92}}, 7);
        Shade(l, body, Moss, {4.5f * u, 6 * u, 0.55f, 0.3f});
        Path mantlet = GridPath(l);
        mantlet.AddRoundRect({98, 54, 114, 82}, 5);
        Shade(l, mantlet, Moss, {3.5f * u, 3 * u, 0.5f, 0.2f});
        Path hatch = GridPath(l);
        hatch.AddEllipse({56, 27}, 13, 4);
        Shade(l, hatch, DarkSteel, {2.5f * u, 2 * u, 0.4f, 0});
    }, {0, 3 * u}, 3 * u);
}

void PartArmor(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        // Builds the same shield drawn inwards by `inset` units. With 12 the top point moves from
        // y = 10 to 22, the sides from 16 and 112 to 28 and 100, and the bottom from 120 to 105.6.
        // What stays visible of the larger shield forms a rim.
        const auto shield = [&](float inset) {
            Path p = GridPath(l);
            p.MoveTo({64, 10 + inset})
                .CubicTo({82, 20 + inset}, {100, 22 + inset}, {112 - inset, 22 + inset})
                .CubicTo({112 - inset, 76}, {96 - inset * 0.5f, 102 - inset * 0.4f}, {64, 120 - inset * 1.2f})
                .CubicTo({32 + inset * 0.5f, 102 - inset * 0.4f}, {16 + inset, 76}, {16 + inset, 22 + inset})
                .CubicTo({28, 22 + inset}, {46, 20 + inset}, {64, 10 + inset})
                .Close();
            return p;
        };
        Shade(l, shield(0), Steel, {4.5f * u, 6 * u, 0.55f, 0.35f});
        Shade(l, shield(12), Moss, {3 * u, 5 * u, 0.5f, 0.3f});
        Path chevron = GridLine(l, {{44, 62}, {64, 78}, {84, 62}}, 10);
        // Both chevrons go into one path, the second 20 units lower, so a single Shade call treats
        // them as one shape.
        chevron.Add(GridLine(l, {{44, 82}, {64, 98}, {84, 82}}, 10));
        Shade(l, chevron, Gold, {3 * u, 3 * u, 0.5f, 0.2f});
        for (glm::vec2 c : {glm::vec2{30, 32}, glm::vec2{98, 32}, glm::vec2{64, 20}, glm::vec2{64, 108}}) {
            Path rivet = GridPath(l);
            rivet.AddCircle(c, 3.5f);
            Shade(l, rivet, Steel, {1.5f * u, 2 * u, 0.6f, 0});
        }
    }, {0, 3 * u}, 3 * u);
}

void PartEngine(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        Path block = GridPath(l);
        block.AddRoundRect({24, 50, 110, 106}, 8);
        Shade(l, block, DarkSteel, {4.5f * u, 5 * u, 0.5f, 0.2f});
        for (float x : {30.0f, 57.0f, 84.0f}) {
            Path head = GridPath(l);
            // The heads are 22 wide with gaps of 5. They reach down to 54, four units into the
            // block, which leaves no gap between them.
            head.AddRoundRect({x, 30, x + 22, 54}, 5);
            Shade(l, head, Red, {4 * u, 4 * u, 0.55f, 0.35f});
        }
        for (float y : {66.0f, 80.0f, 94.0f}) {
            Path fin = GridPath(l);
            // Starts at x = 50, which is just where the pulley ends (30 + 20).
            fin.AddRect({50, y, 104, y + 4});
            l.Fill(fin, WithAlpha(Ink, 0.5f));
        }
        Path pulley = GridPath(l);
        pulley.AddCircle({30, 88}, 20);
        Path axle = GridPath(l);
        axle.AddCircle({30, 88}, 7);
        Shade(l, pulley, Steel, {4 * u, 4 * u, 0.5f, 0.3f}, &axle);
    }, {0, 3 * u}, 3 * u);
}

void Add(SpriteList& list, const char* name, void (*draw)(Bitmap&))
{
    // Nothing is painted here: the entry stores a closure that calls the drawing function when it
    // is run. The pointer is captured by value, since the parameter is gone once Add returns.
    list.push_back({name, 128, 128, {}, [draw](Bitmap& b, const Fonts&) { draw(b); }});
}

}  // namespace

// Appends twelve entries in this order and leaves what is already in the list alone. A new icon
// needs a drawing function with the same signature and a line here.
void AddMenuIconSprites(SpriteList& list)
{
    Add(list, "ui_icon_garage", Garage);
    Add(list, "ui_icon_upgrade", Upgrade);
    Add(list, "ui_icon_mercenary", Mercenary);
    Add(list, "ui_icon_supply", Supply);
    Add(list, "ui_icon_store", Store);
    Add(list, "ui_icon_battle", Battle);
    Add(list, "ui_icon_rank", Rank);
    Add(list, "ui_icon_attendance", Attendance);
    Add(list, "ui_part_cannon", PartCannon);
    Add(list, "ui_part_turret", PartTurret);
    Add(list, "ui_part_armor", PartArmor);
    Add(list, "ui_part_engine", PartEngine);
}

}  // namespace mg::art
// clang-format on

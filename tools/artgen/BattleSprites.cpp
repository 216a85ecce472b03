// Battle art: the result banners, the weapon icons and the HUD controls.
#include "tools/artgen/SpriteDef.h"
#include "tools/artgen/Style.h"

#include <cmath>

namespace mg::art {

namespace {

using namespace palette;

// A ribbon across the banner with folded tails; `sag` bends it downwards in the middle.
void Ribbon(Bitmap& b, const Material& m, float sag)
{
    // The y values are plain pixels for a 192-high canvas: the tails end at 178, or near 186 at
    // their outer ends with a sag of 14.
    const float w = float(b.Width());
    const float y0 = 104, y1 = 150;
    for (int side = 0; side < 2; ++side) {
        // On a 512-wide banner the tails run from 78 out to 20 and from 434 out to 492. The band
        // drawn later spans 56 to 456, so it hides their inner ends and seems to fold over them.
        const float dir = side == 0 ? -1.0f : 1.0f, inner = w * 0.5f + dir * 178, outer = w * 0.5f + dir * 236;
        Path tail;
        tail.AddPolygon({{inner, y0 + 14 + sag * 0.4f},
                         {outer, y0 + 14 + sag * 0.6f},
                         {outer - dir * 18, (y0 + y1) * 0.5f + 22 + sag * 0.6f},
                         {outer, y1 + 28 + sag * 0.6f},
                         {inner, y1 + 28 + sag * 0.4f}});
        Shade(b, tail, {Mix(m.mid, m.low, 0.5f), m.low, Darken(m.low, 0.3f), m.edge}, {4, 4, 0.4f, 0});
    }
    // A quadratic curve passes halfway to its control point, so a sag of 14 lowers the middle of
    // the band by 7 pixels.
    Path band;
    band.MoveTo({w * 0.5f - 200, y0})
        .QuadTo({w * 0.5f, y0 + sag}, {w * 0.5f + 200, y0})
        .LineTo({w * 0.5f + 200, y1})
        .QuadTo({w * 0.5f, y1 + sag}, {w * 0.5f - 200, y1})
        .Close();
    Shade(b, band, m, {4, 5, 0.5f, 0.25f, true});
}

// Soft rays fanning up from behind the lettering.
void Rays(Bitmap& b)
{
    const float w = float(b.Width());
    const glm::vec2 c{w * 0.5f, 130};
    Path rays;
    // With y pointing down, angles between pi and 2 pi aim upwards. The nine rays go from 1.08 pi
    // to 1.92 pi, and the fifth, at 1.5 pi, stands upright.
    for (int i = 0; i < 9; ++i) {
        const float a = kPi * (1.08f + float(i) * 0.105f), spread = 0.045f;
        rays.AddPolygon({c, c + 300.0f * glm::vec2(std::cos(a - spread), std::sin(a - spread)),
                         c + 300.0f * glm::vec2(std::cos(a + spread), std::sin(a + spread))});
    }
    // The colour reaches zero alpha 260 pixels out to the sides, before the rays end at 300, so
    // their cut ends don't show there.
    b.Fill(
        b.Coverage(rays).Blurred(3, b.Bounds()),
        Paint::Radial(c, {260, 150},
                      {{0, WithAlpha(Gold.hi, 0.7f)}, {0.7f, WithAlpha(Gold.hi, 0.15f)}, {1, WithAlpha(Gold.hi, 0)}}));
}

// Stacks the word from the widest layer to the narrowest: shadow, ink grown by 9, the material's
// edge colour grown by 5, then the letters. Each layer must follow the wider one, or it would be
// covered. Without a bold font nothing is drawn and the banner keeps only its backdrop.
void Lettering(Bitmap& b, const Fonts& fonts, const char* text, const Material& m, float size, float y = 100)
{
    if (!fonts.bold)
        return;
    const float w = float(b.Width());
    const Path letters = fonts.bold->TextCentered(text, size, {w * 0.5f, y}, 2);
    const Mask outer = Grown(letters, 9, b);
    DropShadow(b, outer, {0, 5}, 4, WithAlpha(Ink, 0.6f));
    b.Fill(outer, Ink);
    b.Fill(Grown(letters, 5, b), m.edge);
    const Mask body = b.Coverage(letters);
    const Rect r = letters.Bounds();
    // The stops at 0.48 and 0.52 nearly touch, which gives a sharp, metallic break across the
    // middle. The gradient follows the bounds of the letters themselves, so the break stays there
    // at any text size.
    b.Fill(body,
           Paint::Vertical(r.y0, r.y1, {{0, m.hi}, {0.48f, m.mid}, {0.52f, Mix(m.mid, m.low, 0.6f)}, {1, m.low}}));
    Bevel(b, body, 4, 0.6f, {-0.4f, -0.92f}, Lighten(m.hi, 0.5f), m.low);
    InnerShadow(b, body, {0, 2.5f}, 1.5f, WithAlpha(White, 0.6f));
}

// Paints back to front: glow, rays, ribbon, stars, then the word, which overlaps the ribbon's
// upper edge. The sparkles come last so that they lie on top of the letters.
void Victory(Bitmap& b, const Fonts& fonts)
{
    const float w = float(b.Width());
    b.FillAll(Paint::Radial(
        {w * 0.5f, 100}, {230, 90},
        {{0, WithAlpha(Gold.hi, 0.55f)}, {0.6f, WithAlpha(Gold.mid, 0.15f)}, {1, WithAlpha(Gold.mid, 0)}}));
    Rays(b);
    Ribbon(b, Red, 0);
    const glm::vec2 stars[] = {{w * 0.5f - 62, 30}, {w * 0.5f + 62, 30}, {w * 0.5f, 22}};
    const float sizes[] = {19, 19, 25};
    for (int i = 0; i < 3; ++i) {
        Path star;
        star.AddRoundPolygon(StarPoints(stars[i], sizes[i], sizes[i] * 0.45f), 2);
        Shade(b, star, Gold, {3, 3, 0.6f, 0.4f, true});
    }
    Lettering(b, fonts, "VICTORY", Gold, 92);
    Sparkle(b, {w * 0.5f + 168, 58}, 16);
    Sparkle(b, {w * 0.5f - 176, 136}, 11, 0.8f);
}

void Defeat(Bitmap& b, const Fonts& fonts)
{
    const float w = float(b.Width());
    b.FillAll(Paint::Radial({w * 0.5f, 110}, {230, 80},
                            {{0, WithAlpha(Hex(0x000000), 0.45f)}, {1, WithAlpha(Hex(0x000000), 0)}}));
    // The sag bends this ribbon, while the victory one passes 0 and stays straight.
    Ribbon(b, {Hex(0x9AA3B5), Hex(0x5E6678), Hex(0x363C4A), Hex(0x12151C)}, 14);
    Lettering(b, fonts, "DEFEAT", {Hex(0xFFD2C8), Hex(0xE8574A), Hex(0x8C1C22), Hex(0x3A0610)}, 92);
}

// The line under a defeat, and the whole heading of a wave battle, which always ends in one: steel
// letters on a dark plate that fades out at both ends, so it sits on any backdrop.
void BattleOver(Bitmap& b, const Fonts& fonts)
{
    const float w = float(b.Width()), h = float(b.Height());
    Path plate;
    plate.AddRoundRect({24, 14, w - 24, h - 14}, 10);
    // Across 512 pixels the plate reaches full strength at about x = 108 and starts to fade again
    // at about 404.
    b.Fill(b.Coverage(plate).Blurred(4, b.Bounds()), Paint::Linear({24, 0}, {w - 24, 0},
                                                                   {{0, WithAlpha(Ink, 0)},
                                                                    {0.18f, WithAlpha(Ink, 0.72f)},
                                                                    {0.82f, WithAlpha(Ink, 0.72f)},
                                                                    {1, WithAlpha(Ink, 0)}}));
    Path rules;
    rules.AddRect({70, 18, w - 70, 21});
    rules.AddRect({70, h - 21, w - 70, h - 18});
    b.Fill(rules,
           Paint::Linear(
               {70, 0}, {w - 70, 0},
               {{0, WithAlpha(Steel.mid, 0)}, {0.5f, WithAlpha(Steel.hi, 0.85f)}, {1, WithAlpha(Steel.mid, 0)}}));
    // The height is passed because the default of 100 would fall below this 96-pixel canvas.
    Lettering(b, fonts, "BATTLE OVER", Steel, 58, h * 0.5f);
}

void GunIcon(Bitmap& b)
{
    const float u = Unit(b);
    // The rotation applies first, in design units about the centre (64, 64), and Grid then maps
    // the result to the bitmap.
    const Affine g = Grid(b) * Affine::RotateAbout({64, 64}, -0.15f);
    Path gun(g);
    gun.AddRoundRect({50, 52, 118, 60}, 3);                            // barrel
    gun.AddRoundRect({52, 47, 100, 64}, 4);                            // jacket
    gun.AddRoundRect({22, 48, 58, 72}, 5);                             // receiver
    gun.AddRoundPolygon({{4, 56}, {24, 52}, {24, 72}, {8, 82}}, 3);    // stock
    gun.AddRoundPolygon({{34, 70}, {46, 70}, {42, 94}, {30, 94}}, 3);  // grip
    gun.AddRoundRect({44, 66, 60, 84}, 3);                             // ammunition box
    gun.AddRoundRect({112, 50, 120, 62}, 2);                           // muzzle
    Path holes(g);
    // Gives four slots, at x = 60, 69, 78 and 87; the last ends at 92, inside the jacket, which
    // ends at 100.
    for (float x = 60; x < 96; x += 9)
        holes.AddRoundRect({x, 51, x + 5, 54}, 1.5f);
    WhiteGlyph(b, gun, 4 * u, &holes);
}

void CannonIcon(Bitmap& b)
{
    const float u = Unit(b);
    const Affine g = Grid(b) * Affine::RotateAbout({64, 64}, kPi / 4);
    WhiteGlyph(b, ShellPath(g), 4 * u);
    // Built with the same transform as the shell, so the grooves turn with it. They are filled
    // after the glyph, or it would cover them.
    Path grooves(g);
    grooves.AddRect({50, 52, 78, 56});
    grooves.AddRect({50, 38, 78, 42});
    b.Fill(grooves, WithAlpha(Ink, 0.7f));
}

}  // namespace

// The first three painters already have the callback's signature; the icons take no fonts and need
// a wrapper. Keep the banner heights in step with the painters, whose vertical positions are
// largely fixed pixels.
void AddBattleSprites(SpriteList& list)
{
    list.push_back({"result_victory", 512, 192, {}, Victory});
    list.push_back({"result_defeat", 512, 192, {}, Defeat});
    list.push_back({"result_battle_over", 512, 96, {}, BattleOver});
    list.push_back({"InGame_Icon_Gun", 128, 128, {}, [](Bitmap& b, const Fonts&) { GunIcon(b); }});
    list.push_back({"InGame_Icon_Cannon", 128, 128, {}, [](Bitmap& b, const Fonts&) { CannonIcon(b); }});
}

}  // namespace mg::art

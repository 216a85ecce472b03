// Currency icons, marks and badges, and the gold and gem packs of the store.
#include "tools/artgen/SpriteDef.h"
#include "tools/artgen/Treasure.h"

#include <cmath>

// Drawing code is laid out by hand, the arguments after each shape's lambda included.
// clang-format off

namespace mg::art {

namespace {

using namespace palette;

// The coin is drawn about its own origin and moved into place by the transform. The sparkle is
// added outside the shadowed layer, so it casts no shadow.
void CoinGold(Bitmap& b)
{
    WithShadow(b, [](Bitmap& l) { DrawCoin(l, Grid(l) * Affine::Translate({64, 62})); }, {0, 3 * Unit(b)}, 2.5f * Unit(b));
    Sparkle(b, glm::vec2{98, 28} * Unit(b), 13 * Unit(b));
}

void CoinGem(Bitmap& b)
{
    // Transforms apply from right to left: the gem grows about its own origin first and is then
    // moved to the centre. Swapping the two would scale the offset as well.
    WithShadow(b, [](Bitmap& l) { DrawGem(l, Grid(l) * Affine::Translate({64, 64}) * Affine::Scale(1.18f), Purple); },
               {0, 3 * Unit(b)}, 2.5f * Unit(b));
    Sparkle(b, glm::vec2{46, 20} * Unit(b), 14 * Unit(b));
}

// The shackle is drawn before the body, which starts at y = 56 and so hides the shackle's flat
// ends at 62.
void Lock(Bitmap& b)
{
    const float u = Unit(b);
    WithShadow(b, [u](Bitmap& l) {
        Path shackle = GridPath(l);
        // The left leg rises to (36, 44), the half circle of radius 28 passes over the top at y =
        // 16, and the right leg comes down from (92, 44).
        shackle.MoveTo({36, 62}).LineTo({36, 44}).ArcTo({64, 44}, 28, kPi, 2 * kPi).LineTo({92, 62}).End();
        Shade(l, StrokePath(shackle, 14 * u, LineCap::Butt), Steel, {4.5f * u, 4 * u, 0.6f, 0.3f});
        Path body = GridPath(l);
        body.AddRoundRect({20, 56, 108, 118}, 14);
        Shade(l, body, Gold, {5 * u, 7 * u, 0.6f, 0.35f});
        Path hole = GridPath(l);
        hole.AddCircle({64, 80}, 9);
        hole.AddRoundPolygon({{58, 84}, {70, 84}, {74, 104}, {54, 104}}, 2);
        // Circle and slot share one mask, so the inner shadow follows the outline of the whole
        // keyhole and makes it look sunken.
        const Mask h = l.Coverage(hole);
        l.Fill(h, Gold.edge);
        InnerShadow(l, h, {0, 2 * u}, 1.5f * u, WithAlpha(Hex(0x000000), 0.6f));
    }, {0, 3 * u}, 3 * u);
}

void Check(Bitmap& b)
{
    const float u = Unit(b);
    const Path tick = GridLine(b, {{24, 66}, {52, 94}, {106, 32}}, 20);
    // A white sticker edge keeps the mark readable on any cell.
    const Mask sticker = Grown(tick, 6 * u, b);
    // Cast from the widened sticker rather than the tick, because the white edge would cover much
    // of a shadow of the tick alone.
    DropShadow(b, sticker, {0, 3 * u}, 3 * u, WithAlpha(Ink, 0.55f));
    b.Fill(sticker, White);
    Shade(b, tick, Green, {3.5f * u, 5 * u, 0.6f, 0.35f});
}

void NotifyNew(Bitmap& b, const Fonts& fonts)
{
    const float w = float(b.Width()), h = float(b.Height());
    Path pill;
    // The pill is h - 9 high and its radius is half of that, so the ends are full half circles. At
    // a height of 44 it runs from 3 to 38, and the text centre of 20.5 below is exactly its
    // middle.
    pill.AddRoundRect({4, 3, w - 4, h - 6}, (h - 9) * 0.5f);
    Shade(b, pill, Red, {2.5f, 3, 0.5f, 0.4f, true});
    // Without a bold font the badge stays a plain red pill.
    if (fonts.bold) {
        const Path text = fonts.bold->TextCentered("NEW", h * 0.5f, {w * 0.5f, (h - 3) * 0.5f}, 0.5f);
        WhiteGlyph(b, text, 1.6f);
    }
}

// Each tier is a fixed arrangement, painted back to front in one layer so that the pieces share a
// shadow. Tier 6 is the default case, which any number outside 1 to 5 would also reach.
void GoldPack(Bitmap& b, int tier)
{
    const float u = Unit(b);
    const Affine g = Grid(b);
    WithShadow(b, [&](Bitmap& l) {
        switch (tier) {
        case 1:
            DrawCoinStack(l, g * Affine::Translate({50, 104}) * Affine::Scale(0.62f), 4);
            DrawCoin(l, g * Affine::Translate({82, 84}) * Affine::Scale(0.42f));
            break;
        case 2:
            DrawCoinStack(l, g * Affine::Translate({40, 108}) * Affine::Scale(0.58f), 6);
            DrawCoinStack(l, g * Affine::Translate({82, 112}) * Affine::Scale(0.58f), 3);
            DrawCoin(l, g * Affine::Translate({92, 72}) * Affine::Rotate(0.2f) * Affine::Scale(0.36f));
            break;
        case 3:
            DrawCoinPile(l, g * Affine::Translate({64, 112}), 104, 48, 3);
            DrawCoinStack(l, g * Affine::Translate({28, 114}) * Affine::Scale(0.48f), 5);
            break;
        case 4:
            // The pile goes first so that the sack stands in front of it.
            DrawCoinPile(l, g * Affine::Translate({64, 118}), 116, 20, 4, 0);
            DrawSack(l, g * Affine::Translate({64, 110}) * Affine::Scale(0.82f), Wood, false);
            break;
        case 5:
            DrawCoinPile(l, g * Affine::Translate({64, 118}), 120, 26, 5, 1);
            DrawSack(l, g * Affine::Translate({46, 106}) * Affine::Scale(0.72f), Wood, false);
            DrawCoinStack(l, g * Affine::Translate({96, 112}) * Affine::Scale(0.5f), 7);
            break;
        default:
            // The chest calls back with the transform for its contents, so the coins follow its
            // position and scale. The low pile after it is drawn last and lies in front of the
            // chest.
            DrawChest(l, g * Affine::Translate({64, 112}) * Affine::Scale(0.8f), [](Bitmap& c, const Affine& at) {
                DrawCoinPile(c, at, 112, 46, 6, 2);
            });
            DrawCoinPile(l, g * Affine::Translate({64, 120}), 124, 10, 7, 0);
            break;
        }
    }, {0, 3 * u}, 3 * u);
    const glm::vec2 sparkles[] = {{96, 30}, {28, 48}, {104, 70}};
    // Integer division gives one sparkle for tiers 1 and 2, two for 3 and 4, and three for 5 and
    // 6; their sizes shrink from 14 to 12 to 10 units.
    for (int i = 0; i < std::min(3, (tier + 1) / 2); ++i)
        Sparkle(b, sparkles[i] * u, (14 - 2 * float(i)) * u);
}

// Works like GoldPack, with the same tiers, shared shadow and sparkle counts, but with gems in
// place of coins. Changes to the layering or the default case usually belong in both.
void GemPack(Bitmap& b, int tier)
{
    const float u = Unit(b);
    const Affine g = Grid(b);
    WithShadow(b, [&](Bitmap& l) {
        switch (tier) {
        case 1:
            DrawGem(l, g * Affine::Translate({64, 68}) * Affine::Scale(0.9f), Purple);
            break;
        case 2:
            // The two small side gems lean outwards and are drawn first, so the larger purple one
            // overlaps them.
            DrawGem(l, g * Affine::Translate({36, 82}) * Affine::Rotate(-0.3f) * Affine::Scale(0.55f), Sapphire);
            DrawGem(l, g * Affine::Translate({92, 84}) * Affine::Rotate(0.3f) * Affine::Scale(0.55f), Ruby);
            DrawGem(l, g * Affine::Translate({64, 66}) * Affine::Scale(0.75f), Purple);
            break;
        case 3:
            DrawGemPile(l, g * Affine::Translate({64, 116}), 100, 50, 3);
            DrawGem(l, g * Affine::Translate({64, 62}) * Affine::Scale(0.55f), Purple);
            break;
        case 4:
            DrawGemPile(l, g * Affine::Translate({64, 122}), 112, 22, 4);
            DrawSack(l, g * Affine::Translate({64, 110}) * Affine::Scale(0.82f), Purple, true);
            break;
        case 5:
            DrawGemPile(l, g * Affine::Translate({64, 120}), 118, 44, 5);
            DrawGem(l, g * Affine::Translate({64, 60}) * Affine::Scale(0.8f), Emerald);
            break;
        default:
            DrawChest(l, g * Affine::Translate({64, 112}) * Affine::Scale(0.8f), [](Bitmap& c, const Affine& at) {
                DrawGemPile(c, at, 112, 44, 6);
            });
            DrawGemPile(l, g * Affine::Translate({64, 122}), 120, 12, 7);
            break;
        }
    }, {0, 3 * u}, 3 * u);
    const glm::vec2 sparkles[] = {{98, 28}, {26, 44}, {106, 74}};
    for (int i = 0; i < std::min(3, (tier + 1) / 2); ++i)
        Sparkle(b, sparkles[i] * u, (14 - 2 * float(i)) * u);
}

}  // namespace

void AddCurrencySprites(SpriteList& list)
{
    // Wraps a painter that needs no fonts. The function pointer is captured by value, since the
    // stored callback outlives this call.
    const auto add = [&](const char* name, int w, int h, void (*draw)(Bitmap&)) {
        list.push_back({name, w, h, {}, [draw](Bitmap& b, const Fonts&) { draw(b); }});
    };
    add("ui_coin_gold", 96, 96, CoinGold);
    add("ui_coin_gem", 96, 96, CoinGem);
    add("ui_lock_icon", 80, 80, Lock);
    add("ui_attendance_check", 80, 80, Check);
    // Added directly, because this badge writes text and takes the fonts itself.
    list.push_back({"ui_notify_new", 80, 44, {}, NotifyNew});
}

void AddStoreSprites(SpriteList& list)
{
    // The tier is both the suffix of the name and the arrangement drawn, so 01 to 06 must stay in
    // step with the cases above. The fixed leading zero suits single digits only.
    for (int tier = 1; tier <= 6; ++tier) {
        const std::string n = "0" + std::to_string(tier);
        list.push_back({"ui_store_gold_" + n, 160, 160, {}, [tier](Bitmap& b, const Fonts&) { GoldPack(b, tier); }});
        list.push_back({"ui_store_gem_" + n, 160, 160, {}, [tier](Bitmap& b, const Fonts&) { GemPack(b, tier); }});
    }
}

}  // namespace mg::art
// clang-format on

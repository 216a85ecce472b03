// The three random boxes and the turning rays behind an opened one.
#include "tools/artgen/SpriteDef.h"
#include "tools/artgen/Style.h"

#include <cmath>

// Drawing code is laid out by hand, the arguments after each shape's lambda included.
// clang-format off

namespace mg::art {

namespace {

using namespace palette;

// The body material colours the three faces and the outline, trim the lid band, edge strips and
// corner caps, and glow the halo behind the box.
struct BoxStyle {
    Material body, trim;
    Color glow;
};

// Takes corners in design units; the path from GridPath maps them to the bitmap's pixels.
Path Poly(const Bitmap& b, std::initializer_list<glm::vec2> pts)
{
    Path p = GridPath(b);
    p.AddPolygon(pts);
    return p;
}

// Draws the mark on the front face: a question mark for kind 0, a gear for 1 and a star for
// anything else. Kind 0 without a bold font also falls through to the star, so a box is never left
// blank.
void Emblem(Bitmap& l, int kind, const Fonts& fonts)
{
    const float u = Unit(l);
    // The middle of the front face, which spans x from 16 to 94, and close to the middle of the
    // part left free below the lid band, y from 66 to 118.
    const glm::vec2 c{55, 93};
    if (kind == 0 && fonts.bold) {
        // Text is laid out in pixels, so size and centre are multiplied by u; the gear and star go
        // through GridPath and keep design units.
        const Path q = fonts.bold->TextCentered("?", 58 * u, c * u);
        Glow(l, l.Coverage(q), 4 * u, WithAlpha(Gold.hi, 0.8f));
        Shade(l, q, Gold, {3.5f * u, 3 * u, 0.6f, 0.35f});
        return;
    }
    if (kind == 1) {
        std::vector<glm::vec2> pts;
        for (int i = 0; i < 8; ++i) {
            const float a = 2 * kPi * float(i) / 8, s = kPi / 8;
            // Four points make a tooth: root, tip, tip, root. Offsets count in half pitches, so
            // one tooth ends at 0.95 and the next starts at 2 - 0.95 = 1.05. The angles keep
            // rising, and the outline never crosses itself.
            for (auto [r, off] : {std::pair{15.0f, -0.95f}, {21.0f, -0.45f}, {21.0f, 0.45f}, {15.0f, 0.95f}})
                pts.push_back(c + r * glm::vec2(std::cos(a + off * s), std::sin(a + off * s)));
        }
        Path gear = GridPath(l);
        gear.AddRoundPolygon(pts, 1.5f);
        Path hole = GridPath(l);
        hole.AddCircle(c, 7);
        WhiteGlyph(l, gear, 3 * u, &hole);
        return;
    }
    Path p = GridPath(l);
    p.AddRoundPolygon(StarPoints(c + glm::vec2{0, 2}, 22, 9.5f), 2);
    const Mask sticker = Grown(p, 4 * u, l);
    l.Fill(sticker, White);
    Shade(l, p, Red, {2.5f * u, 3 * u, 0.6f, 0.35f});
}

// The halo goes straight onto the bitmap, before the box, so it lies behind it and casts no
// shadow. The box is drawn into a layer so that all its parts share one shadow.
void Box(Bitmap& b, const BoxStyle& s, int kind, const Fonts& fonts)
{
    const float u = Unit(b);
    Path halo = GridPath(b);
    halo.AddCircle({66, 70}, 50);
    b.Fill(b.Coverage(halo).Blurred(14 * u, b.Bounds()), WithAlpha(s.glow, 0.55f));
    WithShadow(b, [&](Bitmap& l) {
        const Look face{4 * u, 5 * u, 0.4f, 0};
        const Path front = Poly(l, {{16, 54}, {94, 54}, {94, 118}, {16, 118}});
        const Path side = Poly(l, {{94, 54}, {118, 36}, {118, 100}, {94, 118}});
        const Path top = Poly(l, {{16, 54}, {42, 36}, {118, 36}, {94, 54}});
        Path all = GridPath(l);
        all.AddPolygon({{16, 54}, {42, 36}, {118, 36}, {118, 100}, {94, 118}, {16, 118}});
        // The whole silhouette is filled first, grown by 4.5 units; the faces painted over it
        // leave only a dark rim outside.
        l.Fill(Grown(all, 4.5f * u, l), s.body.edge);
        const Rect fb = front.Bounds();
        l.Fill(front, Paint::Vertical(fb.y0, fb.y1, {{0, s.body.mid}, {1, Mix(s.body.mid, s.body.low, 0.5f)}}));
        l.Fill(side, Paint::Vertical(fb.y0, fb.y1, {{0, s.body.low}, {1, Darken(s.body.low, 0.3f)}}));
        l.Fill(top, Paint::Vertical(36, 54, {{0, Lighten(s.body.hi, 0.2f)}, {1, s.body.hi}}));
        Bevel(l, l.Coverage(front), face.bevel, 0.35f, {-0.4f, -0.92f}, Lighten(s.body.hi, 0.4f), s.body.low);
        // The lid's band around the top, then metal along the outer edges.
        const Path band = Poly(l, {{16, 54}, {94, 54}, {118, 36}, {118, 48}, {94, 66}, {16, 66}});
        Shade(l, band, s.trim, {2.5f * u, 2.5f * u, 0.5f, 0.25f});
        // The front's top edge is left out because the band already starts there. The strips are
        // stroked and shaded as one shape, so they merge where they meet.
        Path trims = GridPath(l);
        for (auto [a, c] : {std::pair<glm::vec2, glm::vec2>{{94, 54}, {94, 118}}, {{16, 54}, {16, 118}}, {{16, 118}, {94, 118}},
                            {{118, 36}, {118, 100}}, {{94, 118}, {118, 100}}, {{16, 54}, {42, 36}}, {{42, 36}, {118, 36}},
                            {{94, 54}, {118, 36}}})
            trims.MoveTo(a).LineTo(c).End();
        Shade(l, StrokePath(trims, 5 * u), s.trim, {2.5f * u, 2 * u, 0.5f, 0.2f});
        Emblem(l, kind, fonts);
        // The caps cover the joints: the upper ones sit at half the band's height, 60 on the front
        // and 42 at the far side, the lower ones on the bottom corners.
        for (glm::vec2 c : {glm::vec2{16, 60}, glm::vec2{94, 60}, glm::vec2{16, 118}, glm::vec2{94, 118}, glm::vec2{118, 42},
                            glm::vec2{118, 100}}) {
            Path cap = GridPath(l);
            cap.AddCircle(c, 4.5f);
            Shade(l, cap, s.trim, {2 * u, 2 * u, 0.6f, 0.3f});
        }
    }, {0, 4 * u}, 4 * u);
    Sparkle(b, glm::vec2{110, 22} * u, 12 * u);
    Sparkle(b, glm::vec2{18, 34} * u, 8 * u, 0.8f);
}

// Separate from the Glow that Emblem calls with a mask. All sizes come from the width, so the
// canvas must be square for the rays to stay centred.
void Glow(Bitmap& b)
{
    const float w = float(b.Width());
    const glm::vec2 c{w * 0.5f, w * 0.5f};
    Path rays;
    constexpr int count = 14;
    for (int i = 0; i < count; ++i) {
        // Each ray fills 55 % of its step: with 14 rays a step is about 25.7 degrees, of which the
        // ray takes about 14.
        const float a = 2 * kPi * float(i) / float(count), spread = kPi / float(count) * 0.55f;
        rays.AddPolygon({c, c + w * 0.5f * glm::vec2(std::cos(a - spread), std::sin(a - spread)),
                         c + w * 0.5f * glm::vec2(std::cos(a + spread), std::sin(a + spread))});
    }
    const Mask soft = b.Coverage(rays).Blurred(w * 0.012f, b.Bounds());
    // The colour fades to nothing at half the width, where the rays end, so the picture can turn
    // without showing a square border.
    b.Fill(soft, Paint::Radial(c, w * 0.5f, {{0, WithAlpha(Hex(0xFFF7D6), 0.95f)}, {0.3f, WithAlpha(Gold.hi, 0.6f)},
                                              {0.75f, WithAlpha(Gold.mid, 0.18f)}, {1, WithAlpha(Gold.mid, 0)}}));
    b.FillAll(Paint::Radial(c, w * 0.32f, {{0, WithAlpha(White, 0.9f)}, {0.35f, WithAlpha(Hex(0xFFF1B0), 0.45f)},
                                             {1, WithAlpha(Gold.hi, 0)}}));
}

}  // namespace

// The styles are captured by value because the callbacks stay in the list after these locals are
// gone. The number passed to Box picks the emblem and must match the sprite's name.
void AddBoxSprites(SpriteList& list)
{
    const BoxStyle item{Teal, Gold, Hex(0x6FF5E2)};
    const BoxStyle pieces{Blueprint, Steel, Hex(0x8CC8FF)};
    const BoxStyle mercenary{Olive, Brass, Hex(0xFFB45A)};
    list.push_back({"ui_box_item", 192, 192, {}, [item](Bitmap& b, const Fonts& f) { Box(b, item, 0, f); }});
    list.push_back({"ui_box_pieces", 192, 192, {}, [pieces](Bitmap& b, const Fonts& f) { Box(b, pieces, 1, f); }});
    list.push_back({"ui_box_mercenary", 192, 192, {}, [mercenary](Bitmap& b, const Fonts& f) { Box(b, mercenary, 2, f); }});
    list.push_back({"ui_box_glow", 256, 256, {}, [](Bitmap& b, const Fonts&) { Glow(b); }});
}

}  // namespace mg::art
// clang-format on

/*
 * Paints coins, gems, sacks and a chest in design units that `place` maps to the picture, laying
 * parts back to front so that later ones hide the joints of earlier ones. Larger things reuse
 * smaller ones: stacks and piles repeat a single coin or gem under a composed transform, and a
 * sack carries one as its emblem. The chest leaves its contents to a callback that runs between
 * its back and its front. No state is kept between calls; the scatter of the piles comes from the
 * seed passed in.
 */
#include "tools/artgen/Treasure.h"

#include "tools/artgen/draw/Noise.h"

#include <algorithm>
#include <cmath>

namespace mg::art {

namespace {

using namespace palette;

// Pixels per design unit. Paths are scaled by `place` itself, but outlines, bevels, blurs and
// strokes are given in pixels and have to be multiplied by this.
float Scale(const Affine& a) { return a.ScaleFactor(); }

}  // namespace

void DrawCoin(Bitmap& l, const Affine& place)
{
    const float k = Scale(place);
    Path rim(place);
    rim.AddCircle({0, 0}, 50);
    // The lower limit keeps the outline visible on tiny coins: at k = 0.2, 4 * k would be 0.8 and
    // becomes 1. Gloss is off here and on the star because a single shine goes over the whole coin
    // at the end.
    Shade(l, rim, Gold, {std::max(1.0f, 4.0f * k), 6 * k, 0.6f, 0.0f});
    // Milled edge.
    for (int i = 0; i < 36; ++i) {
        const float a = 2 * kPi * float(i) / 36.0f;
        Path tick(place);
        tick.MoveTo(46.0f * glm::vec2(std::cos(a), std::sin(a)))
            .LineTo(40.0f * glm::vec2(std::cos(a), std::sin(a)))
            .End();
        l.Fill(StrokePath(tick, 1.6f * k), WithAlpha(Gold.edge, 0.28f), 1.0f, Blend::Atop);
    }
    Path face(place);
    face.AddCircle({0, 0}, 38);
    const Mask f = l.Coverage(face);
    const Rect fb = face.Bounds();
    // The gradient runs dark to light, the reverse of the rim's, so together with the inner shadow
    // the face looks sunken.
    l.Fill(f, Paint::Vertical(fb.y0, fb.y1, {{0, Gold.low}, {0.5f, Gold.mid}, {1, Gold.hi}}));
    InnerShadow(l, f, {0, 2.5f * k}, 2 * k, WithAlpha(Gold.edge, 0.55f));
    Path star(place);
    star.AddRoundPolygon(StarPoints({0, 1}, 27, 12), 2.5f);
    Shade(l, star, {Hex(0xFFF8D0), Gold.hi, Gold.mid, Darken(Gold.low, 0.2f)},
          {std::max(0.8f, 2.5f * k), 4 * k, 0.6f, 0});
    Gloss(l, l.Coverage(rim), rim.Bounds(), 0.35f);
}

// The origin is the centre of the top face, and `thickness` extends down from it, so a coin covers
// y from -20 to thickness + 20 before its outline. The top ellipse is painted over the edge band
// and hides its upper half.
void DrawFlatCoin(Bitmap& l, const Affine& place, float thickness)
{
    const float k = Scale(place);
    Path side(place);
    side.AddRect({-50, 0, 50, thickness});
    side.AddEllipse({0, thickness}, 50, 20);
    side.AddEllipse({0, 0}, 50, 20);
    const Mask outer = Grown(side, std::max(0.8f, 2.5f * k * 0.5f), l);
    l.Fill(outer, Gold.edge);
    Path edge(place);
    edge.AddRect({-50, 0, 50, thickness});
    edge.AddEllipse({0, thickness}, 50, 20);
    const Rect eb = edge.Bounds();
    l.Fill(edge, Paint::Linear({eb.x0, 0}, {eb.x1, 0},
                               {{0, Gold.low}, {0.3f, Gold.mid}, {0.7f, Gold.low}, {1, Darken(Gold.low, 0.3f)}}));
    Path top(place);
    top.AddEllipse({0, 0}, 50, 20);
    const Rect tb = top.Bounds();
    l.Fill(top, Paint::Vertical(tb.y0, tb.y1, {{0, Gold.hi}, {1, Gold.mid}}));
    Path inner(place);
    inner.AddEllipse({0, 0.5f}, 38, 14);
    const Mask im = l.Coverage(inner);
    l.Fill(im, Paint::Vertical(tb.y0, tb.y1, {{0, Gold.mid}, {1, Gold.hi}}));
    InnerShadow(l, im, {0, 1.5f * k}, 1.2f * k, WithAlpha(Gold.edge, 0.5f));
}

void DrawCoinStack(Bitmap& l, const Affine& place, int count)
{
    for (int i = 0; i < count; ++i) {
        // A fixed sideways shift from -3 to 3 that needs no random numbers: coins 0 to 4 get -3,
        // -1, 1, 3, -2, and the pattern repeats after seven. The rise of 10 per coin equals the
        // thickness, so each coin rests on the one below, and painting upwards lets it cover that
        // coin's top.
        const float jitter = float((i * 37) % 7) - 3.0f;
        DrawFlatCoin(l, place * Affine::Translate({jitter, -float(i) * 10.0f}), 10);
    }
}

void DrawCoinPile(Bitmap& l, const Affine& place, float width, float height, uint64_t seed, int standing)
{
    Rng rng(seed);
    const int rows = std::max(2, int(height / 12.0f));
    for (int row = 0; row < rows; ++row) {
        const float t = float(row) / float(rows);
        const float y = -height * t;
        // Rows narrow towards the top along a square root, which gives a rounded heap. For width
        // 100 and height 48 there are 4 rows with half widths of about 50, 44, 37 and 28, holding
        // 3, 2, 2 and 1 coins; the lower limit of 1 keeps a narrow row from being empty.
        const float half = width * 0.5f * std::sqrt(1.0f - t * 0.92f);
        const int count = std::max(1, int(half * 2 / 30.0f));
        for (int i = 0; i < count; ++i) {
            // Each coin starts at the middle of its equal share of the row and is then nudged by
            // up to 5 units. All numbers come in sequence from one generator, so an added or
            // removed draw changes every coin after it.
            const float x = -half + (float(i) + 0.5f) * (2 * half / float(count)) + rng.Range(-5, 5);
            const float s = rng.Range(0.28f, 0.36f);
            DrawFlatCoin(l,
                         place * Affine::Translate({x, y + rng.Range(-3, 3)}) *
                             Affine::Rotate(rng.Range(-0.25f, 0.25f)) * Affine::Scale(s),
                         9);
        }
    }
    // A few coins standing in the heap catch the eye.
    for (int i = 0; i < standing; ++i) {
        const float x = rng.Range(-width * 0.28f, width * 0.28f);
        const float y = -height * rng.Range(0.35f, 0.7f);
        DrawCoin(
            l, place * Affine::Translate({x, y}) * Affine::Rotate(rng.Range(-0.4f, 0.4f)) * Affine::Scale(0.3f, 0.3f));
    }
}

void DrawGem(Bitmap& l, const Affine& place, const Material& m)
{
    const float k = Scale(place);
    const glm::vec2 t0{-20, -46}, t1{20, -46}, g0{-40, -22}, g1{-18, -22}, g2{0, -22}, g3{18, -22}, g4{40, -22},
        bottom{0, 46};
    Path outline(place);
    outline.AddPolygon({t0, t1, g4, bottom, g0});
    const Mask whole = Grown(outline, std::max(1.0f, 3.5f * k), l);
    l.Fill(whole, m.edge);
    const Mask body = l.Coverage(outline);
    // A dark base under the facets, so that the soft edges where two of them meet blend with gem
    // colour and not with the outline. The facet colours go from light on the left to dark on the
    // right, matching the shared light.
    l.Fill(body, Darken(m.low, 0.2f));
    const struct {
        std::initializer_list<glm::vec2> pts;
        Color color;
    } facets[] = {
        {{g0, t0, g1}, Mix(m.mid, m.hi, 0.35f)},
        {{t0, g2, g1}, Mix(m.mid, m.hi, 0.65f)},
        {{t0, t1, g2}, m.hi},
        {{t1, g3, g2}, m.mid},
        {{t1, g4, g3}, Mix(m.mid, m.low, 0.4f)},
        {{g0, g1, bottom}, m.mid},
        {{g1, g2, bottom}, Mix(m.mid, m.hi, 0.5f)},
        {{g2, g3, bottom}, Mix(m.mid, m.low, 0.45f)},
        {{g3, g4, bottom}, m.low},
    };
    for (const auto& f : facets) {
        Path p(place);
        p.AddPolygon(f.pts);
        l.Fill(p, f.color);
    }
    Path edges(place);
    edges.MoveTo(g0).LineTo(g4).End();
    for (glm::vec2 g : {g1, g2, g3}) {
        edges.MoveTo(g).LineTo(bottom).End();
    }
    edges.MoveTo(t0).LineTo(g2).LineTo(t1).End();
    // Cut to the body because the strokes have width and would otherwise spill over the outline at
    // the corners.
    l.Fill(Intersection(l.Coverage(StrokePath(edges, std::max(0.6f, 1.4f * k))), body),
           WithAlpha(Lighten(m.hi, 0.5f), 0.5f));
    Gloss(l, body, outline.Bounds(), 0.22f);
}

void DrawGemPile(Bitmap& l, const Affine& place, float width, float height, uint64_t seed)
{
    Rng rng(seed);
    const Material colours[] = {palette::Purple, Ruby, Sapphire, Emerald, palette::Purple};
    const int rows = std::max(2, int(height / 16.0f));
    for (int row = 0; row < rows; ++row) {
        const float t = float(row) / float(rows);
        // The same narrowing as in the coin heap, with larger rows and closer gems: width 100 and
        // height 32 give 2 rows with half widths of about 50 and 37, holding 3 and 2 gems.
        const float half = width * 0.5f * std::sqrt(1.0f - t * 0.9f);
        const int count = std::max(1, int(half * 2 / 26.0f));
        for (int i = 0; i < count; ++i) {
            const float x = -half + (float(i) + 0.5f) * (2 * half / float(count)) + rng.Range(-4, 4);
            // Gems are drawn around their centre, so the row is raised by 10 to bring most of each
            // gem above the base line.
            const float y = -height * t - 10 + rng.Range(-3, 3);
            const Material& m = colours[rng.Int(0, 5)];
            DrawGem(l,
                    place * Affine::Translate({x, y}) * Affine::Rotate(rng.Range(-0.5f, 0.5f)) *
                        Affine::Scale(rng.Range(0.26f, 0.34f)),
                    m);
        }
    }
}

void DrawSack(Bitmap& l, const Affine& place, const Material& cloth, bool gemEmblem)
{
    const float k = Scale(place);
    Path body(place);
    body.MoveTo({-18, -78})
        .CubicTo({-30, -60}, {-56, -44}, {-54, -20})
        .CubicTo({-52, 2}, {-30, 4}, {0, 4})
        .CubicTo({30, 4}, {52, 2}, {54, -20})
        .CubicTo({56, -44}, {30, -60}, {18, -78})
        .Close();
    Shade(l, body, cloth, {std::max(1.0f, 4 * k), 10 * k, 0.5f, 0.25f});
    Path neck(place);
    neck.MoveTo({-20, -80}).LineTo({-30, -100}).CubicTo({-12, -92}, {12, -92}, {30, -100}).LineTo({20, -80}).Close();
    Shade(l, neck, cloth, {std::max(1.0f, 4 * k), 5 * k, 0.5f, 0.2f});
    // The body ends at y -78 and the neck starts at -80; the rope spans -84 to -74 and must be
    // painted after both to cover the gap.
    Path rope(place);
    rope.AddRoundRect({-24, -84, 24, -74}, 5);
    Shade(l, rope, Gold, {std::max(1.0f, 3 * k), 3 * k, 0.5f, 0.3f});
    if (gemEmblem)
        DrawGem(l, place * Affine::Translate({0, -34}) * Affine::Scale(0.42f), palette::Purple);
    else
        DrawCoin(l, place * Affine::Translate({0, -34}) * Affine::Scale(0.38f));
}

// The origin is the middle of the chest's bottom edge, with the lid reaching up to y -112. `fill`
// must hold a callable, since calling an empty std::function throws.
void DrawChest(Bitmap& l, const Affine& place, const std::function<void(Bitmap&, const Affine&)>& fill)
{
    const float k = Scale(place);
    const Look wood{std::max(1.0f, 4 * k), 5 * k, 0.5f, 0.15f};
    const Look metal{std::max(1.0f, 3.5f * k), 3 * k, 0.6f, 0.3f};
    Path lid(place);
    lid.AddRoundRect({-58, -112, 58, -62}, 14, 14, 2, 2);
    Shade(l, lid, Wood, wood);
    Path inside(place);
    inside.AddRect({-52, -70, 52, -52});
    l.Fill(inside, Hex(0x2A140A));
    for (float x : {-40.0f, 40.0f}) {
        Path band(place);
        band.AddRect({x - 7, -112, x + 7, -62});
        Shade(l, band, Gold, metal);
    }
    // The contents go on after the lid and before the box, so they stand in front of the one and
    // behind the other. Their origin at y -54 lies below the box's top edge at -58 and within the
    // rim's -62 to -50, which hides their base.
    fill(l, place * Affine::Translate({0, -54}));
    Path box(place);
    box.AddRoundRect({-60, -58, 60, 0}, 4);
    Shade(l, box, Wood, wood);
    Path rim(place);
    rim.AddRoundRect({-63, -62, 63, -50}, 4);
    Shade(l, rim, Gold, metal);
    for (float x : {-40.0f, 40.0f}) {
        Path band(place);
        band.AddRect({x - 7, -50, x + 7, 0});
        Shade(l, band, Gold, metal);
    }
    Path lock(place);
    lock.AddRoundRect({-12, -52, 12, -24}, 5);
    Shade(l, lock, Gold, metal);
    Path hole(place);
    hole.AddCircle({0, -42}, 3.5f);
    hole.AddRect({-1.6f, -42, 1.6f, -33});
    l.Fill(hole, Gold.edge);
}

}  // namespace mg::art

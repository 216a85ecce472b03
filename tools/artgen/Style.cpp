/*
 * Builds the shared sprite finish out of coverage masks. A path is rasterised into a body and a
 * wider mask that includes the outline, then painted back to front: shadow, outline, gradient,
 * bevel and shine. The coloured and the white finish share the mask step and differ in the layers
 * they put on it, and both hand back the body mask so that a caller can paint further inside the
 * shape.
 */
#include "tools/artgen/Style.h"

#include <cmath>
#include <utility>

namespace mg::art {

void Gloss(Bitmap& target, const Mask& body, const Rect& b, float opacity)
{
    if (opacity <= 0 || b.Empty())
        return;
    // The ellipse reaches from 24% of the height above the top to 56% below it, and the gradient
    // is already clear at 55%, so no lower rim shows. For a shape 100 high that is -24 to 56,
    // fading out at 55. Atop keeps the shine within what is already painted.
    Path ellipse;
    ellipse.AddEllipse({b.Center().x, b.y0 + b.Height() * 0.16f}, b.Width() * 0.58f, b.Height() * 0.40f);
    const Mask shine = Intersection(target.Coverage(ellipse), body);
    target.Fill(shine,
                Paint::Vertical(b.y0, b.y0 + b.Height() * 0.55f,
                                {{0, WithAlpha(palette::White, opacity)}, {1, WithAlpha(palette::White, 0.0f)}}),
                1.0f, Blend::Atop);
}

namespace {

// The shape's cover and the cover of it with its outline, both with the hole cut out.
std::pair<Mask, Mask> BodyAndOutline(const Bitmap& target, const Path& shape, float outline, const Path* hole)
{
    Mask body = target.Coverage(shape);
    Mask outer = outline > 0 ? Grown(shape, outline, target) : body;
    if (hole) {
        // The stroke is centred on the hole's edge, so twice the outline puts one outline width
        // inside the hole. With outline 3 and a round hole of radius 10, only the inner 7 are cut
        // from `outer`, which leaves a dark ring 3 wide.
        const Mask cut = target.Coverage(*hole);
        body = Difference(body, cut);
        outer = Difference(outer, outline > 0 ? Difference(cut, target.Coverage(StrokePath(*hole, outline * 2))) : cut);
    }
    return {std::move(body), std::move(outer)};
}

}  // namespace

std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner)
{
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees starting straight up, as y runs down; even points lie on the outer
        // radius, odd ones on the inner.
        const float a = -kPi / 2 + kPi * float(i) / 5.0f, r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return pts;
}

Path ShellPath(const Affine& place)
{
    Path shell(place);
    shell.MoveTo({50, 52})
        .LineTo({50, 34})
        .CubicTo({50, 14}, {58, 6}, {64, 2})
        .CubicTo({70, 6}, {78, 14}, {78, 34})
        .LineTo({78, 52})
        .Close();
    shell.AddRoundRect({48, 56, 80, 118}, 3);
    shell.AddRoundRect({45, 114, 83, 124}, 3);
    return shell;
}

Path GridLine(const Bitmap& b, std::initializer_list<glm::vec2> points, float width, LineCap cap)
{
    Path line = GridPath(b);
    bool first = true;
    for (glm::vec2 p : points) {
        if (first)
            line.MoveTo(p);
        else
            line.LineTo(p);
        first = false;
    }
    line.End();
    // The path's transform scales the points but not the stroke, hence Unit: width 4 in a picture
    // 256 wide gives 8 pixels.
    return StrokePath(line, width * Unit(b), cap);
}

Mask Shade(Bitmap& target, const Path& shape, const Material& m, const Look& look, const Path* hole)
{
    const auto [body, outer] = BodyAndOutline(target, shape, look.outline, hole);
    const Rect b = shape.Bounds();
    if (look.shadow)
        DropShadow(target, outer, {0, b.Height() * 0.05f + 1.0f}, 1.5f + b.Height() * 0.03f,
                   WithAlpha(palette::Ink, 0.5f));
    if (look.outline > 0)
        target.Fill(outer, m.edge);
    target.Fill(body, Paint::Vertical(b.y0, b.y1, {{0, m.hi}, {0.45f, m.mid}, {1, m.low}}));
    Bevel(target, body, look.bevel, look.bevelStrength, {-0.4f, -0.92f}, Lighten(m.hi, 0.5f), Darken(m.low, 0.4f));
    Gloss(target, body, b, look.gloss);
    return body;
}

Mask WhiteGlyph(Bitmap& target, const Path& shape, float outline, const Path* hole, Color fillBottom)
{
    const Rect b = shape.Bounds();
    const auto [body, outer] = BodyAndOutline(target, shape, outline, hole);
    DropShadow(target, outer, {0, outline * 0.7f + 0.5f}, outline * 0.6f + 0.5f, WithAlpha(palette::Ink, 0.55f));
    target.Fill(outer, palette::Ink);
    target.Fill(body, Paint::Vertical(b.y0, b.y1, {{0, palette::White}, {0.5f, palette::White}, {1, fillBottom}}));
    Bevel(target, body, outline * 1.2f, 0.35f, {-0.4f, -0.92f}, palette::White, Hex(0x5A6C8C));
    return body;
}

void WithShadow(Bitmap& target, const std::function<void(Bitmap&)>& draw, glm::vec2 offset, float blur, float opacity)
{
    // The layer has the target's size, so `draw` uses the same coordinates. The shadow comes from
    // the finished layer's alpha, so overlapping parts cast one common shadow and none on each
    // other.
    Bitmap layer(target.Width(), target.Height());
    draw(layer);
    DropShadow(target, layer.Alpha(), offset, blur, WithAlpha(palette::Ink, opacity));
    target.Draw(layer, 0, 0);
}

void Sparkle(Bitmap& target, glm::vec2 c, float size, float opacity)
{
    Path glint;
    // Inner corners at 16% of the size keep the rays thin: size 50 puts them 8 from each axis.
    const float t = size * 0.16f;
    glint.AddRoundPolygon({{c.x, c.y - size},
                           {c.x + t, c.y - t},
                           {c.x + size, c.y},
                           {c.x + t, c.y + t},
                           {c.x, c.y + size},
                           {c.x - t, c.y + t},
                           {c.x - size, c.y},
                           {c.x - t, c.y - t}},
                          size * 0.04f);
    const Mask m = target.Coverage(glint);
    Glow(target, m, size * 0.25f, WithAlpha(Hex(0xFFF6D0), 0.8f * opacity), Blend::Add);
    target.Fill(m, WithAlpha(palette::White, opacity));
}

}  // namespace mg::art

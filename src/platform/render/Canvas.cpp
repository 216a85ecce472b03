/*
 * Collects a frame's interface drawing as one list of pixel-space vertices and indices, cut into
 * batches by texture and scissor. Sprites, images and rectangles become polygons in DrawRegion,
 * which applies fill and rotation in canvas units before converting to pixels; text places
 * whole-pixel quads itself. Scale and offset are applied as things are drawn, so the frame size
 * must be set before drawing or pushing clips. Batches follow call order, so later calls lie on
 * top. Reset empties the lists, which otherwise keep growing.
 */
#include "platform/render/Canvas.h"

#include "platform/engine/Log.h"
#include "platform/render/Utf8.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

// Position and uv travel together so that every cut moves both by the same fraction.
struct PolyVertex {
    glm::vec2 pos;  // canvas units
    glm::vec2 uv;
};
using Polygon = std::vector<PolyVertex>;

// Keeps the part of a convex polygon where pos[axis] <= limit (or >= when `keepAbove`).
Polygon ClipAxis(const Polygon& in, int axis, float limit, bool keepAbove)
{
    // Walks the edges from a to b, keeping each inside corner and adding a point wherever an edge
    // crosses the limit, so the outline keeps its order. Empty when every corner is outside.
    Polygon out;
    auto inside = [&](const PolyVertex& v) { return keepAbove ? v.pos[axis] >= limit : v.pos[axis] <= limit; };
    for (size_t i = 0; i < in.size(); ++i) {
        const PolyVertex& a = in[i];
        const PolyVertex& b = in[(i + 1) % in.size()];
        if (inside(a))
            out.push_back(a);
        if (inside(a) != inside(b)) {
            // The divisor cannot be zero, since a and b lie on different sides of the limit. From
            // 0 to 100 with the limit at 25, t is 0.25.
            const float t = (limit - a.pos[axis]) / (b.pos[axis] - a.pos[axis]);
            out.push_back({a.pos + (b.pos - a.pos) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
    return out;
}

// Corners run clockwise on screen from the top left, and `uv` holds left, top, right, bottom.
Polygon RectPolygon(const CanvasRect& r, const glm::vec4& uv)
{
    return {{{r.x, r.y}, {uv.x, uv.y}},
            {{r.Right(), r.y}, {uv.z, uv.y}},
            {{r.Right(), r.Bottom()}, {uv.z, uv.w}},
            {{r.x, r.Bottom()}, {uv.x, uv.w}}};
}

// A rectangle with no width or height takes the uv of its left or top edge instead of dividing by
// zero.
glm::vec2 UvAt(const CanvasRect& r, const glm::vec4& uv, glm::vec2 p)
{
    const float s = r.width != 0 ? (p.x - r.x) / r.width : 0, t = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.x + (uv.z - uv.x) * s, uv.y + (uv.w - uv.y) * t};
}

// The wedge of a rectangle swept clockwise from straight up through `amount` of a turn.
Polygon RadialWedge(const CanvasRect& r, const glm::vec4& uv, float amount, bool anticlockwise)
{
    // The centre has to stay the first vertex. Past half a turn the wedge is no longer convex, and
    // DrawRegion's triangle fan covers it correctly only from the centre.
    const glm::vec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    auto edgePoint = [&](float angle) {
        // Screen y runs down: straight up is -y; clockwise turns toward +x.
        glm::vec2 d(std::sin(angle), -std::cos(angle));
        if (anticlockwise)
            d.x = -d.x;
        // Distances along the ray to the side edges and to the top or bottom; the nearer one is
        // where it leaves the rectangle. The huge value stands for a ray that never meets that
        // pair: in a 100 x 50 rectangle at 90 degrees, tx is 50 and wins.
        const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    const float total = glm::two_pi<float>() * std::clamp(amount, 0.0f, 1.0f);
    // Corner angles measured the same way, so the outline bends at each corner it passes.
    const float a0 = std::atan2(hw, hh);
    // Clockwise from top right, in rising order so the outline does not cross itself. A square
    // gives 45, 135, 225 and 315 degrees.
    const float corners[4] = {a0, glm::pi<float>() - a0, glm::pi<float>() + a0, glm::two_pi<float>() - a0};
    Polygon poly;
    poly.push_back({c, UvAt(r, uv, c)});
    auto add = [&](float angle) {
        const glm::vec2 p = edgePoint(angle);
        poly.push_back({p, UvAt(r, uv, p)});
    };
    add(0.0f);
    // Half a turn of a square passes the corners at 45 and 135 degrees, making five points with
    // the centre and both ends. The strict comparison avoids a doubled point when the sweep ends
    // right on a corner.
    for (float corner : corners) {
        if (corner < total)
            add(corner);
    }
    add(total);
    return poly;
}

// Works on left, top, right, bottom edges. Rectangles that do not meet give an empty one, not a
// negative size: spans 0 to 10 and 20 to 30 become 20 to 20.
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b)
{
    glm::vec4 r(std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w));
    r.z = std::max(r.z, r.x);
    r.w = std::max(r.w, r.y);
    return r;
}

}  // namespace

// The reference size is held to at least 1 because Refit divides by it.
Canvas::Canvas(glm::vec2 referenceSize, CanvasScaleMode mode)
    : m_Reference(glm::max(referenceSize, glm::vec2(1.0f))), m_Mode(mode)
{
    Refit();
}

// A frame of zero size counts as 1 pixel, so later divisions by it hold. Vertices and clips
// already recorded stay in the old frame's pixels.
void Canvas::SetFrameSize(int width, int height)
{
    m_FrameWidth = std::max(1, width);
    m_FrameHeight = std::max(1, height);
    Refit();
}

void Canvas::SetScaleMode(CanvasScaleMode mode)
{
    m_Mode = mode;
    Refit();
}

// The smaller ratio fits the whole reference area, and the spare space is split evenly. A 1280 x
// 720 reference in a 1920 x 1200 frame has ratios 1.5 and 1.67, so the scale is 1.5 and the offset
// (0, 60).
void Canvas::Refit()
{
    m_Scale = std::min(float(m_FrameWidth) / m_Reference.x, float(m_FrameHeight) / m_Reference.y);
    m_Offset = (glm::vec2(float(m_FrameWidth), float(m_FrameHeight)) - m_Reference * m_Scale) * 0.5f;
}

// Outside letterbox mode the margins around the reference area count as visible too, so the
// rectangle can begin at negative coordinates.
CanvasRect Canvas::VisibleRect() const
{
    if (m_Mode == CanvasScaleMode::Letterbox)
        return {0, 0, m_Reference.x, m_Reference.y};
    const glm::vec2 a = PixelToCanvas({0, 0}), b = PixelToCanvas({float(m_FrameWidth), float(m_FrameHeight)});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// Viewport y runs up from the bottom and canvas y runs down from the top, hence the flip here and
// in the inverse below.
glm::vec2 Canvas::ViewportToCanvas(glm::vec2 v) const
{
    return PixelToCanvas({v.x * float(m_FrameWidth), (1.0f - v.y) * float(m_FrameHeight)});
}

glm::vec2 Canvas::CanvasToViewport(glm::vec2 c) const
{
    const glm::vec2 p = CanvasToPixel(c);
    return {p.x / float(m_FrameWidth), 1.0f - p.y / float(m_FrameHeight)};
}

// Serves a window measured in other units than the frame's pixels: a window 960 wide over a 1920
// pixel frame halves the scale. The scale comes from the horizontal ratio, so it suits a window
// with the frame's proportions.
Canvas::WindowMapping Canvas::WindowTransform(int windowWidth, int windowHeight) const
{
    const glm::vec2 k(float(std::max(1, windowWidth)) / float(m_FrameWidth),
                      float(std::max(1, windowHeight)) / float(m_FrameHeight));
    return {m_Scale * k.x, m_Offset * k};
}

// Gives x, y, width and height in pixels from the top left, or nothing when neither letterboxing
// nor a clip applies. The top of the stack is enough, because PushClip has already cut it by the
// clips beneath.
std::optional<glm::ivec4> Canvas::CurrentScissor() const
{
    std::optional<glm::vec4> clip;
    if (m_Mode == CanvasScaleMode::Letterbox) {
        const glm::vec2 a = CanvasToPixel({0, 0}), b = CanvasToPixel(m_Reference);
        clip = glm::vec4(a, b);
    }
    if (!m_Clips.empty())
        clip = clip ? Intersect(*clip, m_Clips.back()) : m_Clips.back();
    if (!clip)
        return std::nullopt;
    // Rounds outwards so that partly covered pixels stay: 10.2 to 20.5 becomes 10 to 21, a width
    // of 11.
    const int x0 = int(std::floor(clip->x)), y0 = int(std::floor(clip->y));
    const int x1 = int(std::ceil(clip->z)), y1 = int(std::ceil(clip->w));
    return glm::ivec4(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Sorts the edges first, so a rectangle of negative size still works, then cuts by the enclosing
// clip, so a nested clip can never show more than its parent. It affects later draws and needs a
// matching PopClip.
void Canvas::PushClip(const CanvasRect& rect)
{
    glm::vec4 r(CanvasToPixel({rect.x, rect.y}), CanvasToPixel({rect.Right(), rect.Bottom()}));
    r = glm::vec4(std::min(r.x, r.z), std::min(r.y, r.w), std::max(r.x, r.z), std::max(r.y, r.w));
    m_Clips.push_back(m_Clips.empty() ? r : Intersect(m_Clips.back(), r));
}

void Canvas::PopClip()
{
    if (m_Clips.empty()) {
        LogWarn("canvas: PopClip without a matching PushClip");
        return;
    }
    // Batches already begun keep the scissor they recorded; the next draw picks up the enclosing
    // clip.
    m_Clips.pop_back();
}

// Must run before indices are added, since the drawing code adds to the last batch's count. Only
// the last batch is ever extended, which keeps the drawing order: textures A, B, A make three
// batches.
void Canvas::BeginBatch(std::shared_ptr<const Texture> texture)
{
    const auto scissor = CurrentScissor();
    if (!m_Batches.empty()) {
        CanvasBatch& last = m_Batches.back();
        if (last.texture == texture && last.scissor == scissor)
            return;
        // A batch with no indices yet is turned to the new state, so no empty batch is left
        // behind. Its start index still holds, as nothing was added since.
        if (last.indexCount == 0) {
            last.texture = std::move(texture);
            last.scissor = scissor;
            return;
        }
    }
    m_Batches.push_back({std::move(texture), scissor, static_cast<uint32_t>(m_Indices.size()), 0});
}

// Takes corners clockwise from the top left, already in pixels, and makes triangles 0-1-2 and
// 0-2-3. BeginBatch must have run, or there is no last batch to count into.
void Canvas::AddQuadPixels(const glm::vec2 (&p)[4], const glm::vec4& uv, const glm::vec4& color)
{
    const uint32_t base = static_cast<uint32_t>(m_Vertices.size());
    m_Vertices.push_back({p[0], {uv.x, uv.y}, color});
    m_Vertices.push_back({p[1], {uv.z, uv.y}, color});
    m_Vertices.push_back({p[2], {uv.z, uv.w}, color});
    m_Vertices.push_back({p[3], {uv.x, uv.w}, color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        m_Indices.push_back(base + i);
    m_Batches.back().indexCount += 6;
}

void Canvas::DrawRegion(std::shared_ptr<const Texture> texture, const CanvasRect& rect, glm::vec4 uv,
                        const SpriteStyle& style)
{
    // Leaves before BeginBatch when there is nothing to see, so an invisible sprite does not split
    // a run of batches.
    if (rect.width == 0 || rect.height == 0 || style.color.a <= 0)
        return;
    Polygon poly;
    const float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
    switch (style.fill) {
    case FillMode::None: poly = RectPolygon(rect, uv); break;
    // Fills from the left, or from the right when inverted. For x 100, width 200 and amount 0.25
    // it keeps x up to 150; inverted, x from 250 on.
    case FillMode::Horizontal:
        poly = style.fillInverted ? ClipAxis(RectPolygon(rect, uv), 0, rect.Right() - rect.width * amount, true)
                                  : ClipAxis(RectPolygon(rect, uv), 0, rect.x + rect.width * amount, false);
        break;
    // Fills upwards from the bottom edge, or downwards from the top when inverted. With y 0,
    // height 100 and amount 0.25 it keeps y from 75 down to 100; inverted, y up to 25.
    case FillMode::Vertical:
        poly = style.fillInverted ? ClipAxis(RectPolygon(rect, uv), 1, rect.y + rect.height * amount, false)
                                  : ClipAxis(RectPolygon(rect, uv), 1, rect.Bottom() - rect.height * amount, true);
        break;
    // A full turn needs just the plain rectangle, and an amount of zero leaves the polygon empty
    // for the check below.
    case FillMode::Radial:
        if (amount >= 1.0f)
            poly = RectPolygon(rect, uv);
        else if (amount > 0.0f)
            poly = RadialWedge(rect, uv, amount, style.fillInverted);
        break;
    }
    // The amount is tested as well as the corner count because clipping at zero still returns four
    // points, all lying on one edge.
    if (poly.size() < 3 || (style.fill != FillMode::None && amount <= 0.0f))
        return;
    // Taken from the full rectangle, not the filled part, so a rotated bar does not shift as its
    // fill changes.
    const glm::vec2 pivot(rect.x + rect.width * style.pivot.x, rect.y + rect.height * style.pivot.y);
    const float angle = glm::radians(style.rotation);
    const float cs = std::cos(angle), sn = std::sin(angle);
    BeginBatch(std::move(texture));
    const uint32_t base = static_cast<uint32_t>(m_Vertices.size());
    for (const auto& v : poly) {
        glm::vec2 p = v.pos;
        if (style.rotation != 0.0f) {
            const glm::vec2 d = p - pivot;
            // Clockwise on a y-down screen.
            p = pivot + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        }
        m_Vertices.push_back({CanvasToPixel(p), v.uv, style.color});
    }
    // A triangle fan from the first vertex: four corners give 6 indices, a five-point wedge 9. The
    // batch count below must match what is pushed here.
    for (uint32_t i = 1; i + 1 < poly.size(); ++i) {
        m_Indices.push_back(base);
        m_Indices.push_back(base + i);
        m_Indices.push_back(base + i + 1);
    }
    m_Batches.back().indexCount += static_cast<uint32_t>((poly.size() - 2) * 3);
}

void Canvas::DrawSliced(std::shared_ptr<const Texture> texture, const SpriteRegion& region, glm::vec4 uv,
                        const CanvasRect& rect, const SpriteStyle& style)
{
    // Borders keep their size in canvas units; shrink them when the rectangle is smaller.
    float l = float(region.border.x), t = float(region.border.y), r = float(region.border.z),
          b = float(region.border.w);
    // Both borders shrink by one factor so they just meet: 20 + 20 in a width of 30 gives 15 each.
    // The uv cuts further down keep the full border, so the corner art is squeezed, not cropped.
    if (l + r > rect.width && l + r > 0) {
        const float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > rect.height && t + b > 0) {
        const float k = rect.height / (t + b);
        t *= k;
        b *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.Right() - r, rect.Right()};
    const float ys[4] = {rect.y, rect.y + t, rect.Bottom() - b, rect.Bottom()};
    // The uv size of one region pixel, used to turn border widths into uv cuts.
    const float du = (uv.z - uv.x) / float(std::max(1, region.width));
    const float dv = (uv.w - uv.y) / float(std::max(1, region.height));
    const float us[4] = {uv.x, uv.x + float(region.border.x) * du, uv.z - float(region.border.z) * du, uv.z};
    const float vs[4] = {uv.y, uv.y + float(region.border.y) * dv, uv.w - float(region.border.w) * dv, uv.w};
    // The fill is cut in this method against the whole rectangle. Left in the style, DrawRegion
    // would fill each of the nine cells separately.
    SpriteStyle part = style;
    part.fill = FillMode::None;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            CanvasRect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            glm::vec4 cellUv(us[col], vs[row], us[col + 1], vs[row + 1]);
            if (cell.width <= 0 || cell.height <= 0)
                continue;
            // A horizontal or vertical fill cuts each cell at the same line.
            if (style.fill == FillMode::Horizontal || style.fill == FillMode::Vertical) {
                const float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
                const bool horizontal = style.fill == FillMode::Horizontal;
                const float line =
                    horizontal
                        ? (style.fillInverted ? rect.Right() - rect.width * amount : rect.x + rect.width * amount)
                        : (style.fillInverted ? rect.y + rect.height * amount : rect.Bottom() - rect.height * amount);
                const bool keepAbove = horizontal ? style.fillInverted : !style.fillInverted;
                float& lo = horizontal ? cell.x : cell.y;
                float& size = horizontal ? cell.width : cell.height;
                float& uLo = horizontal ? cellUv.x : cellUv.y;
                float& uHi = horizontal ? cellUv.z : cellUv.w;
                const float hi = lo + size;
                // Keeps the part of the cell on the filled side. For a rectangle 0 to 100 at
                // amount 0.5 the line is 50, so a cell from 20 to 80 keeps 20 to 50 and half its
                // uv span; a cell wholly past the line is skipped.
                const float a = keepAbove ? std::max(lo, line) : lo, z = keepAbove ? hi : std::min(hi, line);
                if (z <= a)
                    continue;
                // Both uvs are worked out before anything is stored, because `lo`, `size`, `uLo`
                // and `uHi` are references into the cell being changed.
                const float u0 = uLo + (uHi - uLo) * (a - lo) / size, u1 = uLo + (uHi - uLo) * (z - lo) / size;
                lo = a;
                size = z - a;
                uLo = u0;
                uHi = u1;
            }
            // Rotation turns every cell about the whole sprite's pivot.
            SpriteStyle cellStyle = part;
            if (cell.width > 0 && cell.height > 0) {
                const glm::vec2 pivot(rect.x + rect.width * style.pivot.x, rect.y + rect.height * style.pivot.y);
                // Restates the shared pivot as a fraction of this cell, after any cut. It may fall
                // outside 0 to 1: a pivot at 50 seen from a cell at 80 that is 20 wide is -1.5.
                cellStyle.pivot = (pivot - glm::vec2(cell.x, cell.y)) / glm::vec2(cell.width, cell.height);
            }
            DrawRegion(texture, cell, cellUv, cellStyle);
        }
    }
}

// An unknown name draws nothing. A radial fill uses the plain stretched path even for a sliced
// sprite, since DrawSliced cuts only along straight lines.
void Canvas::DrawSprite(const SpriteAtlas& atlas, std::string_view name, const CanvasRect& rect,
                        const SpriteStyle& style)
{
    const SpriteRegion* region = atlas.Find(name);
    if (!region)
        return;
    if (style.sliced && region->border != glm::ivec4(0) && style.fill != FillMode::Radial)
        DrawSliced(atlas.GetTexture(), *region, atlas.UvRect(*region), rect, style);
    else
        DrawRegion(atlas.GetTexture(), rect, atlas.UvRect(*region), style);
}

void Canvas::DrawImage(std::shared_ptr<const Texture> texture, const CanvasRect& rect, const SpriteStyle& style,
                       glm::vec4 uv)
{
    DrawRegion(std::move(texture), rect, uv, style);
}

// Uses a null texture, so rectangles drawn in a row under the same clip share a batch.
void Canvas::DrawRect(const CanvasRect& rect, const glm::vec4& color)
{
    SpriteStyle style;
    style.color = color;
    DrawRegion(nullptr, rect, {0, 0, 1, 1}, style);
}

// Uses the same layout call as DrawText, so the result matches what is drawn when size, width and
// spacing are the same. DrawText passes a width of 0 for text that does not wrap.
glm::vec2 Canvas::MeasureText(const Font& font, std::string_view utf8, float size, float maxWidth, float lineSpacing,
                              float letterSpacing)
{
    const TextLayout layout = LayoutText(font, DecodeUtf8(utf8), size, maxWidth, lineSpacing, letterSpacing);
    return {layout.width, layout.height};
}

void Canvas::DrawText(Font& font, std::string_view utf8, const CanvasRect& rect, const TextStyle& style)
{
    if (utf8.empty() || style.size <= 0)
        return;
    const TextLayout layout = LayoutText(font, DecodeUtf8(utf8), style.size, style.wrap ? rect.width : 0.0f,
                                         style.lineSpacing, style.letterSpacing);
    // The rectangle only positions the text and sets the wrap width; it does not clip. Text taller
    // than the rectangle spills over both edges when centred and over the top when aligned to the
    // bottom.
    float top = rect.y;
    if (style.verticalAlign == TextVerticalAlign::Middle)
        top += (rect.height - layout.height) * 0.5f;
    else if (style.verticalAlign == TextVerticalAlign::Bottom)
        top += rect.height - layout.height;
    // Glyphs are rasterised at their final pixel size instead of being stretched: size 24 at scale
    // 1.5 asks for 36 pixels.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size * m_Scale)));
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        float left = rect.x;
        if (style.align == TextAlign::Center)
            left += (rect.width - line.width) * 0.5f;
        else if (style.align == TextAlign::Right)
            left += rect.width - line.width;
        // Whole-pixel baselines and pen positions make glyph texels line up with screen pixels,
        // which keeps the text sharp.
        const float baselinePx = std::round(CanvasToPixel({0, top + layout.Baseline(li)}).y);
        const float lineStartPx = CanvasToPixel({left, 0}).x;
        for (const LaidGlyph& g : line.glyphs) {
            const AtlasGlyph& glyph = font.Rasterize(g.codepoint, pixelSize);
            // Tested before the page number is used as an index below. Skipping a glyph does not
            // move the others, as their positions come from the layout.
            if (glyph.page < 0)
                continue;
            // Glyphs whose source index lies past the end of the colour list fall back to the
            // style's single colour.
            const glm::vec4 color = g.source < style.colors.size() ? style.colors[g.source] : style.color;
            if (color.a <= 0)
                continue;
            // Each pen is rounded from the unrounded line start, so errors do not add up: steps of
            // 10.4 pixels land at 0, 10, 21 and 31.
            const float penPx = std::round(lineStartPx + g.x * m_Scale);
            const float x0 = penPx + float(glyph.left), y0 = baselinePx - float(glyph.top);
            const glm::vec2 corners[4] = {{x0, y0},
                                          {x0 + float(glyph.width), y0},
                                          {x0 + float(glyph.width), y0 + float(glyph.height)},
                                          {x0, y0 + float(glyph.height)}};
            const auto& page = font.Pages()[size_t(glyph.page)];
            const float inv = 1.0f / float(Font::kPageSize);
            // Called for every glyph because neighbours may sit on different pages; glyphs from
            // the same page join one batch.
            BeginBatch(page);
            AddQuadPixels(corners,
                          {float(glyph.x) * inv, float(glyph.y) * inv, float(glyph.x + glyph.width) * inv,
                           float(glyph.y + glyph.height) * inv},
                          color);
        }
    }
}

// Lower orders paint first and so lie underneath. The stable sort keeps painters of equal order in
// the sequence they were added. The returned id is what RemovePainter takes.
int Canvas::AddPainter(int order, std::function<void(Canvas&)> painter)
{
    const int id = m_NextPainter++;
    m_Painters.push_back({id, order, std::move(painter)});
    std::stable_sort(m_Painters.begin(), m_Painters.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    return id;
}

void Canvas::RemovePainter(int id)
{
    std::erase_if(m_Painters, [id](const Painter& p) { return p.id == id; });
}

void Canvas::RunPainters()
{
    // A copy: a painter may add or remove painters.
    const auto painters = m_Painters;
    // A painter removed during the pass still runs this time, and one added waits for the next
    // pass. Empty functions are skipped because calling one throws.
    for (const auto& p : painters) {
        if (p.fn)
            p.fn(*this);
    }
    // A forgotten clip would otherwise go on cutting whatever is drawn next.
    if (!m_Clips.empty()) {
        LogWarn("canvas: ", m_Clips.size(), " clip rectangle(s) left pushed at the end of the frame");
        m_Clips.clear();
    }
}

// Painters, frame size and scale survive; just the recorded drawing and the clips go. Clearing a
// vector keeps its storage, so the next frame can reuse it.
void Canvas::Reset()
{
    m_Vertices.clear();
    m_Indices.clear();
    m_Batches.clear();
    m_Clips.clear();
}

}  // namespace mg

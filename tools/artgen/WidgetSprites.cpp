// Backgrounds of the widget kit: panels, buttons, tabs, bars, toggles. Most are nine-sliced, so
// every one keeps its middle rows and columns plain (a vertical gradient at most).
#include "tools/artgen/SpriteDef.h"
#include "tools/artgen/Style.h"

// Drawing code is laid out by hand, the arguments after each shape's lambda included.
// clang-format off

namespace mg::art {

namespace {

using namespace palette;

// Every side moves in by `by`, so width and height both lose twice that amount: Inset(body, 7) is
// 14 px narrower and 14 px shorter than body.
Rect Inset(const Rect& r, float by) { return {r.x0 + by, r.y0 + by, r.x1 - by, r.y1 - by}; }

Path RoundRect(const Rect& r, float radius)
{
    Path p;
    p.AddRoundRect(r, radius);
    return p;
}

// Three nested round rectangles painted from the outside in, each leaving a strip of the one
// before: a 2 px dark outline, a 5 px rim, then the face. The body stops 5 px above the bottom
// edge but 2 px below the top one, which leaves room for the shadow that falls 3 px down.
void DrawPanel(Bitmap& b)
{
    const Rect body{3, 2, float(b.Width()) - 3, float(b.Height()) - 5};
    const Mask outer = b.Coverage(RoundRect(body, 18));
    DropShadow(b, outer, {0, 3}, 3, WithAlpha(Ink, 0.55f));
    b.Fill(outer, Navy950);
    // The corner radius shrinks with the inset (18 less 2 is 16), so both arcs share a centre and
    // the outline stays equally thick round the corner.
    const Path rimPath = RoundRect(Inset(body, 2), 16);
    const Mask rim = b.Coverage(rimPath);
    b.Fill(rim, Paint::Vertical(body.y0, body.y1, {{0, Navy400}, {0.5f, Navy500}, {1, Navy600}}));
    Bevel(b, rim, 3, 0.6f, {-0.2f, -1}, Navy300, Navy950);
    // In the 96 px sprite the face starts at x = 10 and its 12 px corner ends at x = 22, inside
    // the 26 px border, so stretching leaves the arc alone.
    const Rect faceRect = Inset(body, 7);
    const Mask face = b.Coverage(RoundRect(faceRect, 12));
    b.Fill(face, Paint::Vertical(faceRect.y0, faceRect.y1, {{0, Navy700}, {1, Navy800}}));
    InnerShadow(b, face, {0, 2.5f}, 2.5f, WithAlpha(Navy950, 0.8f));
}

// A sunken well in a single layer. Its fill is partly transparent, so whatever lies behind the
// panel tints it.
void DrawPanelInner(Bitmap& b)
{
    const Rect body{2, 2, float(b.Width()) - 2, float(b.Height()) - 2};
    const Mask m = b.Coverage(RoundRect(body, 12));
    b.Fill(m, WithAlpha(Navy950, 0.78f));
    InnerShadow(b, m, {0, 3}, 3, WithAlpha(Hex(0x000000), 0.6f));
    // Rows run downwards, so a light direction of {0, 1} brightens the lower edge. Together with
    // the shadow under the upper edge this reads as a hollow; the raised panel is lit from {-0.2,
    // -1} instead.
    Bevel(b, m, 2, 0.5f, {0, 1}, Navy500, Navy950);
}

// A ribbon made of two darker tails and a gold band. The tails lie within 34 px of either side and
// the slice border is 44 px, so only the band gets longer when the title is stretched.
void DrawPanelTitle(Bitmap& b)
{
    const float w = float(b.Width()), h = float(b.Height());
    WithShadow(b, [&](Bitmap& l) {
        // Folded tails behind the band.
        for (int side = 0; side < 2; ++side) {
            const float x0 = side == 0 ? 3.0f : w - 34.0f, x1 = side == 0 ? 34.0f : w - 3.0f;
            const float notch = side == 0 ? x0 + 9 : x1 - 9;
            Path tail;
            tail.AddPolygon({{x0, 14}, {x1, 14}, {x1, h - 6}, {x0, h - 6}, {notch, (h + 8) * 0.5f}});
            Shade(l, tail, {Hex(0xE59A1C), Hex(0xB86A0C), Hex(0x7A3E05), Gold.edge}, {2.5f, 3, 0.4f, 0});
        }
        Path band;
        // Painted after the tails to hide their inner ends: the left tail runs to x = 34 and the
        // band begins at x = 22, an overlap of 12 px.
        band.AddRoundRect({22, 5, w - 22, h - 13}, 6);
        Shade(l, band, Gold, {2.5f, 4, 0.55f, 0.3f});
    });
}

// A gold frame 7 px wide round a navy face, with a dark line on both sides of the gold. The outer
// line comes from growing the body by 2.5 px, the inner one from filling the face dark and then
// covering all but 1.5 px of it.
void DrawMessageBoxFrame(Bitmap& b)
{
    const Rect body{4, 3, float(b.Width()) - 4, float(b.Height()) - 6};
    const Mask outer = Grown(RoundRect(body, 22), 2.5f, b);
    DropShadow(b, outer, {0, 4}, 4, WithAlpha(Ink, 0.6f));
    b.Fill(outer, Gold.edge);
    const Mask ring = b.Coverage(RoundRect(body, 22));
    b.Fill(ring, Paint::Vertical(body.y0, body.y1, {{0, Gold.hi}, {0.3f, Gold.mid}, {1, Gold.low}}));
    Bevel(b, ring, 3, 0.6f);
    const Rect faceRect = Inset(body, 7);
    const Mask face = b.Coverage(RoundRect(faceRect, 16));
    b.Fill(face, Gold.edge);
    const Mask inner = b.Coverage(RoundRect(Inset(faceRect, 1.5f), 15));
    // The gradient is measured on faceRect and not on the slightly smaller inner shape, so its two
    // ends fall 1.5 px outside what is painted.
    b.Fill(inner, Paint::Vertical(faceRect.y0, faceRect.y1, {{0, Navy600}, {0.35f, Navy700}, {1, Navy800}}));
    InnerShadow(b, inner, {0, 3}, 3, WithAlpha(Navy950, 0.8f));
    // Rivets in the corners of the gold frame.
    for (glm::vec2 c : {glm::vec2{body.x0 + 9, body.y0 + 9}, glm::vec2{body.x1 - 9, body.y0 + 9},
                        glm::vec2{body.x0 + 9, body.y1 - 9}, glm::vec2{body.x1 - 9, body.y1 - 9}}) {
        // Nine pixels in from both edges puts the rivet on the widest part of the gold. It is
        // about 19.8 px from the centre of the face's corner arc, whose radius is 16, so a rivet
        // of radius 2.6 clears the face.
        Path rivet;
        rivet.AddCircle(c, 2.6f);
        Shade(b, rivet, Gold, {1.0f, 1.5f, 0.8f, 0});
    }
}

void DrawTopBar(Bitmap& b)
{
    const float w = float(b.Width()), h = float(b.Height());
    // Everything from here down is fixed trim. With a height of 84 the line is at 66, the gold
    // ends at 69.5 and the shadow fills the rest, all inside the 26 px lower border that starts at
    // 58.
    const float line = h - 18;
    Path bar;
    bar.AddRect({0, 0, w, line});
    b.Fill(bar, Paint::Vertical(0, line, {{0, WithAlpha(Navy900, 0.96f)}, {1, WithAlpha(Navy700, 0.96f)}}));
    Path gold;
    gold.AddRect({0, line, w, line + 3.5f});
    b.Fill(gold, Paint::Vertical(line, line + 3.5f, {{0, Gold.hi}, {1, Gold.low}}));
    Path shadow;
    shadow.AddRect({0, line + 3.5f, w, h});
    // The shadow ends fully transparent on the last row, so the bar leaves no hard line over the
    // content below it.
    b.Fill(shadow, Paint::Vertical(line + 3.5f, h, {{0, WithAlpha(Ink, 0.55f)}, {1, WithAlpha(Ink, 0.0f)}}));
    Path sheen;
    // This highlight overlaps the last 1.5 px of the bar, so it has to be painted after it.
    sheen.AddRect({0, line - 1.5f, w, line});
    b.Fill(sheen, WithAlpha(Navy400, 0.7f));
}

void DrawPill(Bitmap& b)
{
    const Rect body{2, 2, float(b.Width()) - 2, float(b.Height()) - 2};
    // Half the height as radius makes the ends full half circles. At 80 by 44 the radius is 20 and
    // the arc ends at x = 22, exactly the side border; a taller sprite would need wider borders.
    const Mask m = b.Coverage(RoundRect(body, body.Height() * 0.5f));
    b.Fill(m, WithAlpha(Navy950, 0.82f));
    InnerShadow(b, m, {0, 2.5f}, 2.5f, WithAlpha(Hex(0x000000), 0.7f));
    Bevel(b, m, 2, 0.7f, {0, 1}, Navy400, Navy950);
}

// Both states use the same body rectangle, so an item doesn't move or change size when selected.
// Only the surround differs: a gold glow and a 3 px gold outline, or a drop shadow and a 2 px dark
// one.
void DrawListItem(Bitmap& b, bool selected)
{
    const Rect body{5, 4, float(b.Width()) - 5, float(b.Height()) - 7};
    const Path shape = RoundRect(body, 16);
    if (selected)
        Glow(b, Grown(shape, 3, b), 4, WithAlpha(Gold.mid, 0.9f));
    else
        DropShadow(b, b.Coverage(shape), {0, 3}, 3, WithAlpha(Ink, 0.5f));
    b.Fill(Grown(shape, selected ? 3.0f : 2.0f, b), selected ? Gold.mid : Navy950);
    const Mask face = b.Coverage(shape);
    // The vector type is spelled out in both branches because a bare braced list can't be an
    // operand of the conditional operator.
    b.Fill(face, Paint::Vertical(body.y0, body.y1,
                                 selected ? std::vector<Stop>{{0, Navy400}, {0.5f, Navy500}, {1, Navy600}}
                                          : std::vector<Stop>{{0, Navy500}, {0.5f, Navy600}, {1, Navy700}}));
    Bevel(b, face, 4, 0.45f, {-0.2f, -1}, Navy300, Navy950);
    if (selected)
        InnerGlow(b, face, 3, WithAlpha(Gold.hi, 0.5f));
}

// A dark line two pixels high with a lighter one directly below it, which looks like a groove cut
// into the panel.
void DrawDivider(Bitmap& b)
{
    const float w = float(b.Width());
    const auto fade = [&](Color c) {
        // The ramps end at 35% and 65% of the width, at about 45 and 83 in the 128 px sprite. They
        // stay inside the 48 px side borders, so the stretched middle has constant colour and a
        // long divider keeps its short fades.
        return Paint::Linear({0, 0}, {w, 0}, {{0, WithAlpha(c, 0)}, {0.35f, c}, {0.65f, c}, {1, WithAlpha(c, 0)}});
    };
    Path dark, light;
    dark.AddRect({0, 3, w, 5});
    light.AddRect({0, 5, w, 6});
    b.Fill(dark, fade(WithAlpha(Navy950, 0.9f)));
    b.Fill(light, fade(WithAlpha(Navy300, 0.6f)));
}

enum class Press { Normal, Pressed, Disabled };

// The button is a face lying on a taller base of which only the lower lip shows. Pressing moves
// the top down by 4 px and cuts the lip from 6 px to 2, all within the same sprite size, so the
// layout around the button stays put.
void DrawButton(Bitmap& b, const Material& color, Press press)
{
    // Disabled ignores `color` completely, so the primary, secondary and danger buttons turn the
    // same grey.
    const Material m = press == Press::Disabled ? Material{Hex(0x9AA3B5), Hex(0x6E788C), Hex(0x4C5466), Hex(0x1C2130)} : color;
    const float w = float(b.Width()), h = float(b.Height());
    const float drop = press == Press::Pressed ? 4.0f : 0.0f;
    const float lip = press == Press::Pressed ? 2.0f : 6.0f;
    // For a height of 84 the face spans 3 to 68 over a base ending at 74; pressed, it spans 7 to
    // 76 over a base ending at 78. Face and base share their top edge, so the base shows only
    // below.
    const Rect face{4, 3 + drop, w - 4, h - 10 - lip + drop};
    const Rect base{4, 3 + drop, w - 4, h - 10 + drop};
    const Path facePath = RoundRect(face, 18), basePath = RoundRect(base, 18);
    const Mask outline = Grown(basePath, 2.5f, b);
    DropShadow(b, outline, {0, press == Press::Pressed ? 1.5f : 3.5f}, 2.5f, WithAlpha(Ink, 0.5f));
    b.Fill(outline, m.edge);
    b.Fill(b.Coverage(basePath), Paint::Vertical(base.y0, base.y1, {{0, m.low}, {1, Darken(m.low, 0.35f)}}));
    const Mask body = b.Coverage(facePath);
    // A pressed face starts at the middle tone, which keeps the upper 55% flat and takes away the
    // lit top.
    const Color top = press == Press::Pressed ? m.mid : m.hi;
    b.Fill(body, Paint::Vertical(face.y0, face.y1, {{0, top}, {0.55f, m.mid}, {1, Mix(m.mid, m.low, 0.45f)}}));
    InnerShadow(b, body, {0, 2}, 1.5f, WithAlpha(Lighten(m.hi, 0.6f), press == Press::Disabled ? 0.3f : 0.7f));
    Bevel(b, body, 4, 0.35f, {-0.2f, -1}, Lighten(m.hi, 0.4f), m.low);
    if (press != Press::Disabled) {
        Path shine;
        shine.AddRoundRect({face.x0 + 5, face.y0 + 3, face.x1 - 5, face.y0 + face.Height() * 0.46f}, 13, 13, 6, 6);
        // The shine is cut to the face and painted with Atop, so it can tint the face but can't
        // add cover beyond its soft edge.
        b.Fill(Intersection(b.Coverage(shine), body),
               Paint::Vertical(face.y0, face.y0 + face.Height() * 0.46f,
                               {{0, WithAlpha(White, press == Press::Pressed ? 0.18f : 0.42f)}, {1, WithAlpha(White, 0.06f)}}),
               1.0f, Blend::Atop);
    }
}

enum class TabLook { Normal, Pressed, Selected };

void DrawTab(Bitmap& b, TabLook look)
{
    const float w = float(b.Width()), h = float(b.Height());
    // The selected tab starts 7 px higher than the others. All reach the bottom row, with square
    // lower corners, so they meet what lies below without a gap. The 2 px outline of the selected
    // tab just fits: its top is at 2 - 2 = 0.
    const Rect body{3, look == TabLook::Selected ? 2.0f : 9.0f, w - 3, h};
    Path shape;
    shape.AddRoundRect(body, 16, 16, 0, 0);
    const Mask outline = Grown(shape, 2.0f, b);
    b.Fill(outline, Navy950);
    const Mask face = b.Coverage(shape);
    // The pressed look has two equal stops, which gives a flat colour through the same vertical
    // gradient as the other looks.
    const std::vector<Stop> stops = look == TabLook::Selected ? std::vector<Stop>{{0, Navy400}, {0.6f, Navy600}, {1, Navy700}}
                                    : look == TabLook::Pressed ? std::vector<Stop>{{0, Navy800}, {1, Navy800}}
                                                               : std::vector<Stop>{{0, Navy600}, {1, Navy800}};
    b.Fill(face, Paint::Vertical(body.y0, body.y1, stops));
    Bevel(b, face, 3, 0.5f, {-0.2f, -1}, Navy300, Navy950);
    if (look == TabLook::Selected) {
        Path strip;
        strip.AddRect({body.x0, body.y0, body.x1, body.y0 + 5});
        // The strip is a plain rectangle, so it is intersected with the face to follow the rounded
        // top corners.
        b.Fill(Intersection(b.Coverage(strip), face), Paint::Vertical(body.y0, body.y0 + 5, {{0, Gold.hi}, {1, Gold.mid}}),
               1.0f, Blend::Atop);
    } else {
        // The upward offset darkens the lower edge, so an unselected tab seems to pass behind the
        // page in front of it.
        InnerShadow(b, face, {0, -3}, 3, WithAlpha(Navy950, 0.6f));
    }
}

// One routine for horizontal and vertical tracks. The radius comes from the shorter side: 12.5 for
// the 64 by 28 gauge and 6.5 for the 16 by 64 scroll track. With the 1.5 px margin the arcs end at
// 14 and 8, which are the borders given in the list.
void DrawTrack(Bitmap& b)
{
    // The margin equals the width the outline grows by, so the outline reaches the edge of the
    // sprite without being cut off.
    const Rect body{1.5f, 1.5f, float(b.Width()) - 1.5f, float(b.Height()) - 1.5f};
    const float r = std::min(body.Width(), body.Height()) * 0.5f;
    const Path shape = RoundRect(body, r);
    b.Fill(Grown(shape, 1.5f, b), WithAlpha(Ink, 0.9f));
    const Mask m = b.Coverage(shape);
    b.Fill(m, Navy950);
    InnerShadow(b, m, {0, 2}, 2, WithAlpha(Hex(0x000000), 0.8f));
    Bevel(b, m, 2, 0.6f, {0, 1}, Navy500, Navy950);
}

// The filled part of gauges and sliders, and also the scroll thumb. As in DrawTrack the shorter
// side sets the radius: a 60 by 24 fill has radius 11 and arcs that end at 12, its side border.
void DrawFill(Bitmap& b, const Material& m)
{
    const Rect body{1, 1, float(b.Width()) - 1, float(b.Height()) - 1};
    const float r = std::min(body.Width(), body.Height()) * 0.5f;
    const Mask face = b.Coverage(RoundRect(body, r));
    b.Fill(face, Paint::Vertical(body.y0, body.y1, {{0, m.hi}, {0.45f, m.mid}, {1, m.low}}));
    Path shine;
    shine.AddRoundRect({body.x0 + 3, body.y0 + 2, body.x1 - 3, body.y0 + body.Height() * 0.42f}, r * 0.6f);
    b.Fill(Intersection(b.Coverage(shine), face), WithAlpha(White, 0.45f), 1.0f, Blend::Atop);
    // A negative offset puts the shade along the lower edge, in the material's own edge colour
    // rather than black.
    InnerShadow(b, face, {0, -1.5f}, 1.2f, WithAlpha(m.edge, 0.7f));
}

void DrawSliderThumb(Bitmap& b)
{
    // The knob sits 1.5 px above the middle, so in the 56 px sprite it leaves 4.5 px free above
    // and 7.5 px below.
    const glm::vec2 c{float(b.Width()) * 0.5f, float(b.Height()) * 0.5f - 1.5f};
    const float r = float(b.Width()) * 0.5f - 6;
    Path knob;
    knob.AddCircle(c, r);
    Shade(b, knob, Gold, {2.5f, 5, 0.6f, 0.4f, true});
    Path dimple;
    dimple.AddCircle(c, r * 0.38f);
    const Mask d = b.Coverage(dimple);
    // Dark at the top and lighter at the bottom, the reverse of a raised shape, so the dimple
    // looks pressed into the knob.
    b.Fill(d, Paint::Vertical(c.y - r * 0.4f, c.y + r * 0.4f, {{0, Gold.low}, {1, Gold.mid}}));
    InnerShadow(b, d, {0, 1.5f}, 1.5f, WithAlpha(Gold.edge, 0.7f));
}

void DrawToggleBox(Bitmap& b)
{
    const Rect body{5, 5, float(b.Width()) - 5, float(b.Height()) - 6};
    const Path shape = RoundRect(body, 11);
    const Mask outline = Grown(shape, 2.5f, b);
    DropShadow(b, outline, {0, 2}, 2, WithAlpha(Ink, 0.5f));
    b.Fill(outline, Navy300);
    const Mask m = b.Coverage(shape);
    b.Fill(m, Paint::Vertical(body.y0, body.y1, {{0, Navy950}, {1, Navy800}}));
    InnerShadow(b, m, {0, 3}, 3, WithAlpha(Hex(0x000000), 0.7f));
}

void DrawToggleCheck(Bitmap& b)
{
    // The tick is laid out on a 56 px grid and the path scales its points. Stroke width and
    // shading sizes are applied outside the path, so they have to be multiplied by `s` themselves.
    const float s = float(b.Width()) / 56.0f;
    Path tick(Affine::Scale(s));
    tick.MoveTo({13, 29}).LineTo({24, 40}).LineTo({46, 13}).End();
    const Path shape = StrokePath(tick, 9 * s);
    Shade(b, shape, Green, {2.5f * s, 3 * s, 0.6f, 0.35f, true});
}

// A sliding switch, drawn whole. On: teal, the knob at the right. Off: slate grey and sunken, the knob at
// the left. The knob's side tells the state without the colour; the word goes on the free side.
void DrawSwitch(Bitmap& b, bool on)
{
    const float w = float(b.Width()), h = float(b.Height());
    const Rect track{4, 4, w - 4, h - 7};
    const float r = track.Height() * 0.5f;
    const Path trackPath = RoundRect(track, r);
    const Material m = on ? Teal : Slate;
    const Mask outline = Grown(trackPath, 2.5f, b);
    DropShadow(b, outline, {0, 2.5f}, 2.5f, WithAlpha(Ink, 0.5f));
    b.Fill(outline, m.edge);
    const Mask body = b.Coverage(trackPath);
    b.Fill(body, on ? Paint::Vertical(track.y0, track.y1, {{0, m.low}, {0.45f, m.mid}, {1, Mix(m.mid, m.hi, 0.3f)}})
                    : Paint::Vertical(track.y0, track.y1, {{0, Darken(m.low, 0.3f)}, {1, m.low}}));
    InnerShadow(b, body, {0, 3}, 3, WithAlpha(Hex(0x000000), on ? 0.35f : 0.65f));
    const float knobRadius = r - 2.5f;
    // The knob's centre is one track radius from the end, so it is concentric with the round cap
    // with a 2.5 px gap. At 160 by 58 the radius is 23.5 and the centre lies at x = 132.5 when on
    // and 27.5 when off.
    const glm::vec2 c{on ? track.x1 - r : track.x0 + r, track.y0 + r};
    Path knob;
    knob.AddCircle(c, knobRadius);
    Shade(b, knob, on ? Paper : Steel, {2.0f, 4, 0.5f, 0.45f, true});
    // Grip ridges: three short upright grooves across the knob's middle.
    for (float dx : {-6.0f, 0.0f, 6.0f}) {
        Path groove;
        groove.AddRoundRect({c.x + dx - 1.2f, c.y - 7, c.x + dx + 1.2f, c.y + 7}, 1.2f);
        b.Fill(b.Coverage(groove), WithAlpha(on ? m.low : Slate.low, 0.75f));
    }
}

// Fits a drawing function that needs no fonts to the list's callback, which receives them. The
// lambda holds its own copy of `draw`, because the entry outlives this call.
void Add(SpriteList& list, const char* name, int w, int h, glm::ivec4 border, std::function<void(Bitmap&)> draw)
{
    list.push_back({name, w, h, border, [draw](Bitmap& b, const Fonts&) { draw(b); }});
}

}  // namespace

// Only registers the sprites; painting happens when an entry's callback is run. A border has to
// enclose the corners and fixed trim of its drawing, so a changed radius or margin above calls for
// a check of the numbers here. Sprites with an empty border are meant to be drawn whole.
void AddWidgetSprites(SpriteList& list)
{
    Add(list, "ui_white", 8, 8, {}, [](Bitmap& b) { b.FillAll(White); });
    Add(list, "ui_panel", 96, 96, {26, 26, 26, 29}, DrawPanel);
    Add(list, "ui_panel_inner", 64, 64, {16, 16, 16, 16}, DrawPanelInner);
    Add(list, "ui_panel_title", 176, 60, {44, 18, 44, 18}, DrawPanelTitle);
    Add(list, "ui_msgbox_frame", 128, 128, {40, 40, 40, 42}, DrawMessageBoxFrame);
    Add(list, "ui_topbar", 32, 84, {4, 20, 4, 26}, DrawTopBar);
    Add(list, "ui_pill", 80, 44, {22, 20, 22, 20}, DrawPill);
    Add(list, "ui_list_item", 112, 112, {28, 28, 28, 30}, [](Bitmap& b) { DrawListItem(b, false); });
    Add(list, "ui_list_item_selected", 112, 112, {28, 28, 28, 30}, [](Bitmap& b) { DrawListItem(b, true); });
    Add(list, "ui_divider", 128, 8, {48, 0, 48, 0}, DrawDivider);
    const struct {
        const char* name;
        Material m;
    } buttons[] = {{"ui_button_primary", palette::Gold}, {"ui_button_secondary", palette::Teal}, {"ui_button_danger", palette::Red}};
    for (const auto& button : buttons) {
        // Copied so that the lambdas below own their material; a reference into the local
        // `buttons` array would dangle once this function returns.
        const Material m = button.m;
        const std::string base = button.name;
        const glm::ivec4 border{28, 24, 28, 30};
        Add(list, button.name, 112, 84, border, [m](Bitmap& b) { DrawButton(b, m, Press::Normal); });
        // Pushed directly because the name is built at run time, while Add takes a plain C string.
        list.push_back({base + "_pressed", 112, 84, border, [m](Bitmap& b, const Fonts&) { DrawButton(b, m, Press::Pressed); }});
        list.push_back({base + "_disabled", 112, 84, border, [m](Bitmap& b, const Fonts&) { DrawButton(b, m, Press::Disabled); }});
    }
    Add(list, "ui_tab", 112, 64, {26, 26, 26, 12}, [](Bitmap& b) { DrawTab(b, TabLook::Normal); });
    Add(list, "ui_tab_pressed", 112, 64, {26, 26, 26, 12}, [](Bitmap& b) { DrawTab(b, TabLook::Pressed); });
    Add(list, "ui_tab_selected", 112, 64, {26, 26, 26, 12}, [](Bitmap& b) { DrawTab(b, TabLook::Selected); });
    Add(list, "ui_gauge_frame", 64, 28, {14, 13, 14, 13}, DrawTrack);
    Add(list, "ui_gauge_fill", 60, 24, {12, 11, 12, 11}, [](Bitmap& b) { DrawFill(b, palette::Teal); });
    Add(list, "ui_gauge_fill_gold", 60, 24, {12, 11, 12, 11}, [](Bitmap& b) { DrawFill(b, palette::Gold); });
    Add(list, "ui_gauge_fill_green", 60, 24, {12, 11, 12, 11}, [](Bitmap& b) { DrawFill(b, palette::Green); });
    Add(list, "ui_gauge_fill_red", 60, 24, {12, 11, 12, 11}, [](Bitmap& b) { DrawFill(b, palette::Red); });
    Add(list, "ui_slider_track", 64, 20, {10, 9, 10, 9}, DrawTrack);
    Add(list, "ui_slider_fill", 64, 20, {10, 9, 10, 9}, [](Bitmap& b) { DrawFill(b, palette::Teal); });
    Add(list, "ui_scroll_track", 16, 64, {7, 8, 7, 8}, DrawTrack);
    Add(list, "ui_scroll_thumb", 16, 64, {7, 8, 7, 8}, [](Bitmap& b) { DrawFill(b, palette::Navy); });
    Add(list, "ui_slider_thumb", 56, 56, {}, DrawSliderThumb);
    Add(list, "ui_toggle_box", 56, 56, {}, DrawToggleBox);
    Add(list, "ui_toggle_check", 56, 56, {}, DrawToggleCheck);
    Add(list, "ui_switch_on", 160, 58, {}, [](Bitmap& b) { DrawSwitch(b, true); });
    Add(list, "ui_switch_off", 160, 58, {}, [](Bitmap& b) { DrawSwitch(b, false); });
}

}  // namespace mg::art
// clang-format on

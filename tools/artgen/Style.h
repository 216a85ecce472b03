#pragma once
// The game's look in one place: the palette, and the few ways every sprite is shaded, so icons,
// buttons and panels share one light (from the top left), one outline weight and one shadow.
#include "tools/artgen/draw/Effects.h"

#include <functional>
#include <initializer_list>

namespace mg::art {

// Four tones of one material: highlight, body, shade and the outline around it.
struct Material {
    Color hi, mid, low, edge;
};

namespace palette {
inline constexpr Color Ink = Hex(0x0A1428);
inline constexpr Color White = Hex(0xFFFFFF);
inline constexpr Color Text = Hex(0xF2F7FF);
inline constexpr Color Navy950 = Hex(0x070E1F);
inline constexpr Color Navy900 = Hex(0x0C1730);
inline constexpr Color Navy800 = Hex(0x13234A);
inline constexpr Color Navy700 = Hex(0x1B3163);
inline constexpr Color Navy600 = Hex(0x24407C);
inline constexpr Color Navy500 = Hex(0x2F5296);
inline constexpr Color Navy400 = Hex(0x4A72B8);
inline constexpr Color Navy300 = Hex(0x7FA2DA);

inline constexpr Material Gold{Hex(0xFFF1A8), Hex(0xFFC933), Hex(0xE08A0E), Hex(0x6A3300)};
inline constexpr Material Teal{Hex(0xA8FFF0), Hex(0x2BD3BF), Hex(0x0B8784), Hex(0x053F45)};
inline constexpr Material Red{Hex(0xFFB4A8), Hex(0xF2493B), Hex(0xA81A22), Hex(0x4A0610)};
inline constexpr Material Green{Hex(0xDBFFA3), Hex(0x6FD13A), Hex(0x2E8A1E), Hex(0x0F3A0B)};
inline constexpr Material Purple{Hex(0xF8D2FF), Hex(0xC45CF7), Hex(0x6C1FB5), Hex(0x2A0755)};
inline constexpr Material Steel{Hex(0xFFFFFF), Hex(0xBAC6D6), Hex(0x66758E), Hex(0x1A2233)};
inline constexpr Material DarkSteel{Hex(0x8A98AE), Hex(0x4D5A70), Hex(0x262F40), Hex(0x0B0F18)};
inline constexpr Material Brass{Hex(0xFFF2BE), Hex(0xEDBF5C), Hex(0xA8702A), Hex(0x3D2306)};
inline constexpr Material Copper{Hex(0xFFD0A8), Hex(0xD98248), Hex(0x8A4420), Hex(0x341405)};
inline constexpr Material Wood{Hex(0xF2C58A), Hex(0xC98A4E), Hex(0x7A4722), Hex(0x2E1608)};
inline constexpr Material Olive{Hex(0xDDE79A), Hex(0x93A64C), Hex(0x4E5E22), Hex(0x1B230A)};
inline constexpr Material Blueprint{Hex(0x9CD2FF), Hex(0x3C8FE6), Hex(0x1B4FA8), Hex(0x0A1F4A)};
inline constexpr Material Moss{Hex(0xD2EEA0), Hex(0x76A64C), Hex(0x3B662B), Hex(0x122810)};
inline constexpr Material Paper{Hex(0xFFFFFF), Hex(0xF1F4F9), Hex(0xC6D0DE), Hex(0x1A2233)};
inline constexpr Material Navy{Hex(0x4A72B8), Hex(0x24407C), Hex(0x13234A), Hex(0x070E1F)};
inline constexpr Material Slate{Hex(0xC3CCDA), Hex(0x7F8BA0), Hex(0x4A5468), Hex(0x1A2030)};
inline constexpr Material Glass{Hex(0xE6FBFF), Hex(0x7FD8FF), Hex(0x1E78C8), Hex(0x08284F)};
}  // namespace palette

struct Look {
    float outline = 3.0f;  // width of the dark line around the shape
    float bevel = 5.0f;    // width of the rounded edge light
    float bevelStrength = 0.55f;
    float gloss = 0.35f;  // opacity of the shine across the top, 0 for none
    bool shadow = false;  // a soft shadow under the shape
};

inline constexpr float kPi = 3.14159265358979f;

// Coordinates in a square design grid of 128 units, scaled to the picture.
inline Affine Grid(const Bitmap& b) { return Affine::Scale(float(b.Width()) / 128.0f); }
// Pixels per design unit of a picture.
inline float Unit(const Bitmap& b) { return float(b.Width()) / 128.0f; }

// A path drawn in the design grid of a picture (or with any transform).
inline Path GridPath(const Bitmap& b) { return Path(Grid(b)); }
// A path of a line along `points` in the grid, `width` grid units wide.
Path GridLine(const Bitmap& b, std::initializer_list<glm::vec2> points, float width, LineCap cap = LineCap::Round);

// Corners of a five-pointed star, point up.
std::vector<glm::vec2> StarPoints(glm::vec2 center, float outer, float inner);
// A cannon shell standing nose up in a 128 grid (nose at y 2, base at y 124), through `place`.
Path ShellPath(const Affine& place);

// Outline, vertical gradient body, bevel and gloss; sizes in pixels. Returns the body's coverage.
// A `hole` is cut out of the shape, with the outline running around it too.
Mask Shade(Bitmap& target, const Path& shape, const Material& m, const Look& look = {}, const Path* hole = nullptr);
// A white symbol with a dark outline, for icons that sit on buttons.
Mask WhiteGlyph(Bitmap& target, const Path& shape, float outline, const Path* hole = nullptr,
                Color fillBottom = Hex(0xD6E2F2));
// Paints `draw` into a layer, then lays the layer on the target over its own soft shadow.
void WithShadow(Bitmap& target, const std::function<void(Bitmap&)>& draw, glm::vec2 offset = {0, 3}, float blur = 3.0f,
                float opacity = 0.45f);
// A four-pointed glint with a soft halo.
void Sparkle(Bitmap& target, glm::vec2 center, float size, float opacity = 1.0f);
// The shine across the top of a shape: a fading white ellipse cut to the shape.
void Gloss(Bitmap& target, const Mask& body, const Rect& bounds, float opacity);

}  // namespace mg::art

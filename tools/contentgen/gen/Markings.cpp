/*
 * Draws a sheet of white emblems and digits with dark rims, and gives out the texture rectangles
 * to find them by. A name becomes an index through EmblemIndex, the index fixes a cell in a grid
 * four wide, and Emblem and EmblemUv both work from that same index. Emblem shapes are described
 * in unit coordinates and collected in a Cell, which paints them all at the end; digits are
 * stroked straight into the raster in pixels. PaintMarkings puts both on one raster and then
 * whitens the clear pixels.
 */
#include "tools/contentgen/gen/Markings.h"

#include "tools/contentgen/gen/Paint2D.h"

#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>

namespace mg::content {
namespace {

// The position in this list is the emblem's index: it selects the case in Emblem and the cell on
// the sheet, so a moved name needs its case moved with it. A fifth row would run into the digits,
// since four rows of 128 end at 512.
constexpr std::array<std::string_view, 16> kEmblems = {"leaf",    "star",  "acorn", "sprout", "paw",  "chevron",
                                                       "roundel", "flame", "bolt",  "thorn",  "drop", "wing",
                                                       "fang",    "crown", "claw",  "tree"};
constexpr int kCell = 128;
// Ten digits of 48 take 480 pixels across, starting 8 pixels below the emblem grid.
constexpr int kDigitW = 48, kDigitTop = 520, kDigitBottom = 632;

using Shape = std::vector<glm::vec2>;  // unit square, y up

// One emblem painted twice: a dark rim first, then the white figure, so it reads on any paint.
class Cell {
public:
    // Stores the cell's centre: index 6 is column 2, row 1, so (320, 192).
    Cell(Raster& r, int index) : m_R(r), m_Origin(float(index % 4 * kCell) + 64.0f, float(index / 4 * kCell) + 64.0f) {}

    // Turns unit coordinates into pixels and flips y, which runs down in the raster. One unit is
    // 54 pixels, so a figure reaching 1 plus its 5 pixel rim ends at 59, inside the cell's half
    // width of 64.
    glm::vec2 P(glm::vec2 u) const { return m_Origin + glm::vec2(u.x, -u.y) * 54.0f; }
    Shape Map(const Shape& s) const
    {
        Shape out;
        for (const glm::vec2& u : s)
            out.push_back(P(u));
        return out;
    }
    // These calls only queue shapes in unit coordinates; nothing reaches the raster until Paint.
    void Poly(const Shape& s) { m_Polys.push_back(s); }
    void Circle(glm::vec2 c, float r) { m_Circles.push_back({c.x, c.y, r}); }
    void Line(glm::vec2 a, glm::vec2 b, float w) { m_Lines.push_back({a, b, w}); }
    void Cut(glm::vec2 a, glm::vec2 b, float w) { m_Cuts.push_back({a, b, w}); }
    // Painted white after the cuts.
    void Dot(glm::vec2 c, float r) { m_Dots.push_back({c.x, c.y, r}); }

    void Paint()
    {
        const glm::vec4 rim(0.05f, 0.05f, 0.05f, 0.9f), white(1.0f);
        // The rim pass covers every queued shape before any white goes down. Done shape by shape,
        // the rim of a later part would darken the white of an earlier one.
        for (int pass = 0; pass < 2; ++pass) {
            const glm::vec4 c = pass == 0 ? rim : white;
            const float grow = pass == 0 ? 5.0f : 0.0f;
            for (const Shape& s : m_Polys) {
                if (pass == 0) {
                    // The rim: the figure spread a few pixels every way.
                    for (const glm::vec2& d :
                         {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1), glm::vec2(-0.7f, -0.7f),
                          glm::vec2(0.7f, 0.7f), glm::vec2(-0.7f, 0.7f), glm::vec2(0.7f, -0.7f)}) {
                        Shape moved = Map(s);
                        for (glm::vec2& p : moved)
                            p += d * grow;
                        m_R.FillPolygon(moved, c);
                    }
                } else {
                    m_R.FillPolygon(Map(s), c);
                }
            }
            for (const glm::vec3& k : m_Circles)
                m_R.FillCircle(P({k.x, k.y}), k.z * 54.0f + grow, c);
            // The width spans both sides, so it grows by twice the rim: a 0.1 line is 5.4 pixels
            // in white and 15.4 in the rim.
            for (const auto& l : m_Lines)
                m_R.Stroke(P(l.a), P(l.b), l.w * 54.0f + grow * 2.0f, c);
        }
        // Cuts are dark strokes laid over the white, not holes, so they must follow both passes.
        for (const auto& l : m_Cuts)
            m_R.Stroke(P(l.a), P(l.b), l.w * 54.0f, rim);
        for (const glm::vec3& k : m_Dots)
            m_R.FillCircle(P({k.x, k.y}), k.z * 54.0f, white);
    }

private:
    struct Seg {
        glm::vec2 a, b;
        float w;
    };
    Raster& m_R;
    glm::vec2 m_Origin;
    std::vector<Shape> m_Polys;
    std::vector<glm::vec3> m_Circles, m_Dots;
    std::vector<Seg> m_Lines, m_Cuts;
};

Shape Ellipse(glm::vec2 c, float rx, float ry, float angle = 0, int n = 28)
{
    Shape s;
    const float ca = std::cos(angle), sa = std::sin(angle);
    for (int i = 0; i < n; ++i) {
        const float t = glm::two_pi<float>() * float(i) / float(n);
        const glm::vec2 p(std::cos(t) * rx, std::sin(t) * ry);
        s.push_back(c + glm::vec2(p.x * ca - p.y * sa, p.x * sa + p.y * ca));
    }
    return s;
}

Shape Leaf(glm::vec2 base, glm::vec2 tip, float width)
{
    // n is as long as d, so width is a share of the leaf's length: at the middle, 0.3 gives 0.3 *
    // 0.875 = 0.2625 of the length on each side.
    const glm::vec2 d = tip - base, n(-d.y, d.x);
    Shape s;
    for (int i = 0; i <= 12; ++i) {
        const float t = float(i) / 12.0f;
        s.push_back(base + d * t + n * (width * std::sin(t * glm::pi<float>()) * (1.0f - 0.25f * t)));
    }
    // Back down the other side, leaving out i = 12 and 0: the offset is zero at both ends, so tip
    // and base would otherwise appear twice.
    for (int i = 11; i >= 1; --i) {
        const float t = float(i) / 12.0f;
        s.push_back(base + d * t - n * (width * std::sin(t * glm::pi<float>()) * (1.0f - 0.25f * t)));
    }
    return s;
}

Shape Star(int points, float outer, float inner, float rot = 0)
{
    Shape s;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Starts straight up; with 5 points the corners come every 36 degrees, outer and inner in
        // turn.
        const float a = rot + glm::pi<float>() * 0.5f + glm::pi<float>() * float(i) / float(points);
        s.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    return s;
}

void Emblem(Raster& r, int index)
{
    Cell c(r, index);
    switch (index) {
    case 0:  // leaf
        c.Poly(Leaf({-0.05f, -0.75f}, {0.1f, 0.95f}, 0.55f));
        c.Line({-0.05f, -0.75f}, {-0.12f, -0.98f}, 0.1f);
        c.Cut({-0.03f, -0.55f}, {0.08f, 0.7f}, 0.05f);
        break;
    case 1:  // star
        c.Poly(Star(5, 0.98f, 0.42f));
        break;
    case 2: {  // acorn
        Shape nut;
        // The nut's outline runs from the right through y = -0.51 at the bottom to the left. Its
        // flat top at 0.25 disappears under the cap's ellipse.
        for (int i = 0; i <= 20; ++i) {
            const float t = glm::pi<float>() * float(i) / 20.0f;
            nut.emplace_back(std::cos(t) * 0.5f, 0.25f - std::sin(t) * 0.95f * (1.0f - 0.2f * std::sin(t)));
        }
        c.Poly(nut);
        c.Poly(Ellipse({0, 0.35f}, 0.66f, 0.32f));
        c.Line({0, 0.6f}, {0.12f, 0.9f}, 0.1f);
        c.Cut({-0.55f, 0.28f}, {0.55f, 0.28f}, 0.05f);
        break;
    }
    case 3:  // sprout
        c.Line({0, -0.95f}, {0, 0.1f}, 0.13f);
        c.Poly(Leaf({0, 0.05f}, {-0.85f, 0.65f}, 0.3f));
        c.Poly(Leaf({0, 0.05f}, {0.8f, 0.85f}, 0.3f));
        c.Poly(Ellipse({0, -0.92f}, 0.55f, 0.1f));
        break;
    case 4:  // paw
        c.Poly(Ellipse({0, -0.38f}, 0.46f, 0.4f));
        c.Circle({-0.58f, 0.14f}, 0.19f);
        c.Circle({-0.22f, 0.52f}, 0.2f);
        c.Circle({0.22f, 0.52f}, 0.2f);
        c.Circle({0.58f, 0.14f}, 0.19f);
        break;
    case 5:  // chevron
        c.Poly({{-0.9f, 0.1f}, {0.0f, 0.75f}, {0.9f, 0.1f}, {0.9f, -0.2f}, {0.0f, 0.42f}, {-0.9f, -0.2f}});
        c.Poly({{-0.9f, -0.42f}, {0.0f, 0.22f}, {0.9f, -0.42f}, {0.9f, -0.72f}, {0.0f, -0.1f}, {-0.9f, -0.72f}});
        break;
    case 6:  // roundel
        c.Poly(Ellipse({0, 0}, 0.95f, 0.95f, 0, 40));
        // This stroke is nearly all width, 1.2 units against a length of 0.002. The Dot is painted
        // after it, which puts the white centre back.
        c.Cut({-0.001f, 0}, {0.001f, 0}, 1.2f);
        c.Dot({0, 0}, 0.32f);
        break;
    case 7: {  // flame
        Shape s;
        for (int i = 0; i <= 24; ++i) {
            const float t = glm::two_pi<float>() * float(i) / 24.0f;
            const float rr = 0.55f + 0.12f * std::sin(t * 3.0f);
            s.emplace_back(std::cos(t) * rr, -0.3f + std::sin(t) * rr * 0.8f);
        }
        c.Poly(s);
        c.Poly({{-0.45f, -0.1f},
                {-0.2f, 0.55f},
                {-0.1f, 0.1f},
                {0.05f, 0.98f},
                {0.25f, 0.2f},
                {0.45f, 0.6f},
                {0.5f, -0.1f}});
        break;
    }
    case 8:  // bolt
        c.Poly({{0.15f, 0.98f},
                {-0.55f, -0.05f},
                {-0.05f, -0.05f},
                {-0.3f, -0.98f},
                {0.6f, 0.15f},
                {0.08f, 0.15f},
                {0.45f, 0.98f}});
        break;
    case 9:  // thorn
        c.Poly({{-0.85f, -0.75f}, {0.35f, 0.05f}, {0.9f, 0.95f}, {0.05f, 0.35f}, {-0.6f, -0.9f}});
        c.Poly({{-0.2f, -0.35f}, {-0.55f, 0.45f}, {-0.02f, -0.1f}});
        break;
    case 10: {  // drop
        Shape s;
        for (int i = 0; i <= 24; ++i) {
            // t runs from -pi to 0, the lower half only: left, bottom at y = -0.9, right. The
            // single point added after the loop makes the tip.
            const float t = glm::pi<float>() * (float(i) / 24.0f) - glm::pi<float>();
            s.emplace_back(std::cos(t) * 0.55f, -0.3f + std::sin(t) * 0.6f);
        }
        s.emplace_back(0.0f, 0.98f);
        c.Poly(s);
        break;
    }
    case 11:  // wing
        for (int i = 0; i < 4; ++i) {
            const float y = 0.55f - 0.32f * float(i);
            c.Poly(Leaf({-0.8f, 0.2f}, {0.9f - 0.18f * float(i), y}, 0.12f));
        }
        c.Poly(Ellipse({-0.7f, 0.2f}, 0.22f, 0.3f));
        break;
    case 12:  // fang
        c.Poly({{-0.95f, 0.85f}, {0.95f, 0.85f}, {0.8f, 0.45f}, {-0.8f, 0.45f}});
        c.Poly({{-0.65f, 0.5f}, {-0.15f, 0.5f}, {-0.42f, -0.95f}});
        c.Poly({{0.15f, 0.5f}, {0.65f, 0.5f}, {0.42f, -0.95f}});
        c.Poly({{-0.12f, 0.5f}, {0.12f, 0.5f}, {0.0f, 0.0f}});
        break;
    case 13:  // crown
        c.Poly({{-0.8f, -0.55f},
                {0.8f, -0.55f},
                {0.9f, 0.55f},
                {0.45f, 0.05f},
                {0.0f, 0.7f},
                {-0.45f, 0.05f},
                {-0.9f, 0.55f}});
        c.Poly({{-0.82f, -0.85f}, {0.82f, -0.85f}, {0.82f, -0.62f}, {-0.82f, -0.62f}});
        c.Circle({-0.9f, 0.62f}, 0.13f);
        c.Circle({0.0f, 0.78f}, 0.13f);
        c.Circle({0.9f, 0.62f}, 0.13f);
        break;
    case 14:  // claw
        for (int i = 0; i < 3; ++i) {
            const float x = -0.55f + 0.55f * float(i);
            c.Poly({{x - 0.15f, 0.95f}, {x + 0.12f, 0.9f}, {x + 0.28f, -0.95f}, {x + 0.18f, -0.95f}});
        }
        break;
    case 15:  // tree
        c.Poly({{0, 0.98f}, {0.45f, 0.4f}, {-0.45f, 0.4f}});
        c.Poly({{0, 0.65f}, {0.65f, -0.1f}, {-0.65f, -0.1f}});
        c.Poly({{0, 0.25f}, {0.85f, -0.6f}, {-0.85f, -0.6f}});
        c.Poly({{-0.13f, -0.6f}, {0.13f, -0.6f}, {0.13f, -0.97f}, {-0.13f, -0.97f}});
        break;
    // An index without a case queues nothing, so Paint leaves the cell clear.
    default: break;
    }
    c.Paint();
}

// Stencil digits: seven strokes with gaps at the joints, as sprayed through a template.
void Digit(Raster& r, int d)
{
    // Bit i of an entry switches on segs[i], so the table and the order of segs belong together. d
    // must be 0 to 9.
    static const uint8_t kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    // The 9 pixel inset leaves room for the rim, which reaches 7.5 pixels from the stroke's
    // middle: digit 2 runs from x = 105 to 135 in a column of 96 to 144.
    const float x0 = float(d * kDigitW) + 9.0f, x1 = float(d * kDigitW) + float(kDigitW) - 9.0f;
    const float y0 = float(kDigitTop) + 8.0f, y1 = float(kDigitBottom) - 8.0f, ym = (y0 + y1) * 0.5f;
    const float g = 6.0f, w = 9.0f;
    struct S {
        glm::vec2 a, b;
    };
    const S segs[7] = {{{x0 + g, y0}, {x1 - g, y0}}, {{x1, y0 + g}, {x1, ym - g}}, {{x1, ym + g}, {x1, y1 - g}},
                       {{x0 + g, y1}, {x1 - g, y1}}, {{x0, ym + g}, {x0, y1 - g}}, {{x0, y0 + g}, {x0, ym - g}},
                       {{x0 + g, ym}, {x1 - g, ym}}};
    // Rims of all strokes go first, for the same reason as in Cell::Paint.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 7; ++i)
            if (kSegments[d] & (1 << i))
                r.Stroke(segs[i].a, segs[i].b, pass == 0 ? w + 6.0f : w,
                         pass == 0 ? glm::vec4(0.05f, 0.05f, 0.05f, 0.9f) : glm::vec4(1.0f));
}

}  // namespace

int EmblemIndex(std::string_view name)
{
    for (size_t i = 0; i < kEmblems.size(); ++i)
        if (kEmblems[i] == name)
            return int(i);
    // Callers have to stop at -1, as EmblemUv does no range check.
    return -1;
}

bool IsEmblem(std::string_view name) { return EmblemIndex(name) >= 0; }

glm::vec4 EmblemUv(int index)
{
    // The 2 pixel inset keeps filtering from reaching a neighbour: index 5 covers 130 to 254 on
    // both axes.
    const float x = float(index % 4 * kCell), y = float(index / 4 * kCell);
    return {(x + 2.0f) / kMarkingsWidth, (y + 2.0f) / kMarkingsHeight, (x + kCell - 2.0f) / kMarkingsWidth,
            (y + kCell - 2.0f) / kMarkingsHeight};
}

glm::vec4 DigitUv(int digit)
{
    // Inset at the sides only, where another digit adjoins: digit 3 covers 145 to 191.
    const float x = float(digit * kDigitW);
    return {(x + 1.0f) / kMarkingsWidth, float(kDigitTop) / kMarkingsHeight, (x + kDigitW - 1.0f) / kMarkingsWidth,
            float(kDigitBottom) / kMarkingsHeight};
}

Image PaintMarkings()
{
    Raster r(kMarkingsWidth, kMarkingsHeight);
    for (int i = 0; i < int(kEmblems.size()); ++i)
        Emblem(r, i);
    for (int d = 0; d < 10; ++d)
        Digit(r, d);
    Image img = r.ToImage();
    // Clear pixels keep a white colour so filtered edges do not darken toward black.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            glm::u8vec4 p = img.At(x, y);
            // Only fully clear pixels change, and their alpha stays 0; partly covered edge pixels
            // keep their own colour.
            if (p.a == 0)
                img.Set(x, y, {255, 255, 255, 0});
        }
    return img;
}

}  // namespace mg::content

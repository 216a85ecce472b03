/*
 * Turns UTF-8 text into a Path of flattened glyph outlines using FreeType. Text decodes one code
 * point at a time, moves a pen along the baseline and lets FreeType walk each outline through the
 * On... callbacks, which collect points in an OutlineSink. The measuring and centring methods lay
 * the text out with Text and read the bounds of the result. Open is the way to get a FontFace, so
 * a loaded face is always present when text is laid out.
 */
#include "tools/artgen/draw/FontFace.h"

#include "platform/engine/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <vector>

namespace mg::art {

namespace {

// Decodes one code point; malformed bytes become U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i)
{
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    // The top bits of the lead byte tell how many bytes follow. 0xC3 0xA9 has one extra byte: 0xC3
    // leaves 3, and (3 << 6) | 0x29 gives 0xE9.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0)
        return 0xFFFD;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so decoding resumes with it as a new lead byte.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// State passed to the callbacks as their `user` pointer. `last` is the current point, needed
// because FreeType hands a curve only its control and end points.
struct OutlineSink {
    Path* path;
    float scale;
    glm::vec2 origin;
    std::vector<glm::vec2> points;
    glm::vec2 last{0.0f};

    // Font units have y pointing up and pictures have it pointing down, hence the minus sign.
    glm::vec2 Map(const FT_Vector* v) const { return origin + glm::vec2(float(v->x), -float(v->y)) * scale; }
    void Flush()
    {
        // Fewer than three points enclose no area and are dropped.
        if (points.size() >= 3)
            path->AddRaw({std::move(points), true});
        // A moved-from vector has unspecified contents, so it is cleared before the next contour
        // reuses it.
        points.clear();
    }
};

// A move starts a new contour, so the one before it is handed over first. Returning 0 tells
// FreeType to carry on.
int OnMove(const FT_Vector* to, void* user)
{
    auto* s = static_cast<OutlineSink*>(user);
    s->Flush();
    s->last = s->Map(to);
    s->points.push_back(s->last);
    return 0;
}

int OnLine(const FT_Vector* to, void* user)
{
    auto* s = static_cast<OutlineSink*>(user);
    s->last = s->Map(to);
    s->points.push_back(s->last);
    return 0;
}

int OnConic(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto* s = static_cast<OutlineSink*>(user);
    const glm::vec2 p0 = s->last, c = s->Map(control), p1 = s->Map(to);
    constexpr int steps = 8;
    // Starts at 1 because p0 is already in the list as the end of the previous segment.
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / steps, u = 1 - t;
        s->points.push_back(u * u * p0 + 2 * u * t * c + t * t * p1);
    }
    s->last = p1;
    return 0;
}

int OnCubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto* s = static_cast<OutlineSink*>(user);
    const glm::vec2 p0 = s->last, a = s->Map(c1), b = s->Map(c2), p1 = s->Map(to);
    constexpr int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / steps, u = 1 - t;
        s->points.push_back(u * u * u * p0 + 3 * u * u * t * a + 3 * u * t * t * b + t * t * t * p1);
    }
    s->last = p1;
    return 0;
}

}  // namespace

// The face belongs to the library, so it is released first. Either may still be null when Open
// fails halfway.
struct FontFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Impl()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
// Defined here because Impl must be a complete type where the unique_ptr deletes it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& file)
{
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        LogError("font ", file.string(), ": FreeType did not start");
        return nullptr;
    }
    if (FT_New_Face(impl->library, file.string().c_str(), 0, &impl->face) != 0) {
        LogError("font ", file.string(), ": cannot open it as a font");
        return nullptr;
    }
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

Path FontFace::Text(std::string_view utf8, float size, glm::vec2 origin, float tracking) const
{
    Path path;
    FT_Face face = m_Impl->face;
    // Glyphs are loaded unscaled, so this turns font units into pixels: at size 32 with 2048 units
    // per em, an advance of 1024 moves the pen 16 pixels.
    const float scale = size / float(face->units_per_EM);
    FT_Outline_Funcs funcs{};
    funcs.move_to = OnMove;
    funcs.line_to = OnLine;
    funcs.conic_to = OnConic;
    funcs.cubic_to = OnCubic;
    FT_UInt previous = 0;
    float pen = 0;
    for (size_t i = 0; i < utf8.size();) {
        const FT_UInt glyph = FT_Get_Char_Index(face, NextCodePoint(utf8, i));
        // Index 0 is the missing glyph and also stands for "no previous glyph", so neither case is
        // kerned.
        if (previous && FT_HAS_KERNING(face)) {
            FT_Vector k{};
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &k) == 0)
                pen += float(k.x) * scale;
        }
        // A glyph that fails to load, or is no outline, is skipped without moving the pen.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            OutlineSink sink{&path, scale, origin + glm::vec2(pen, 0), {}, {}};
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
            // No further move follows the last contour, so it is handed over here.
            sink.Flush();
            pen += float(face->glyph->metrics.horiAdvance) * scale + tracking;
        }
        previous = glyph;
    }
    return path;
}

// Measured from the outline bounds, so spaces and tracking after the last inked glyph add nothing.
float FontFace::InkWidth(std::string_view utf8, float size, float tracking) const
{
    return Text(utf8, size, {0, 0}, tracking).Bounds().Width();
}

float FontFace::CapHeight(float size) const
{
    const Rect b = Text("H", size, {0, 0}).Bounds();
    // The baseline is at y = 0 and up is negative, so the top of the H is minus its height.
    return -b.y0;
}

// Lays the line out at zero to find its ink, then again at the final origin. Ink from 2 to 42
// centred on x = 100 starts at 100 - 22 = 78. The baseline sits half a capital height below the
// centre, so descenders do not shift the line.
Path FontFace::TextCentered(std::string_view utf8, float size, glm::vec2 center, float tracking) const
{
    const Rect ink = Text(utf8, size, {0, 0}, tracking).Bounds();
    const glm::vec2 origin(center.x - (ink.x0 + ink.x1) * 0.5f, center.y + CapHeight(size) * 0.5f);
    return Text(utf8, size, origin, tracking);
}

}  // namespace mg::art

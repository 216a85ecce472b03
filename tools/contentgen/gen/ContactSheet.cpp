/*
 * Composes a grid picture from a list of captioned images. The sheet is sized from the largest
 * entry, then each cell gets a checker, the image blended over it by its alpha, and its caption
 * drawn glyph by glyph from the font's atlas pages. Pictures and text both go through one blend
 * step, which clips at the sheet's edge.
 */
#include "tools/contentgen/gen/ContactSheet.h"

#include "platform/render/Font.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace mg::content {
namespace {

// Source-over blending with straight alpha: src.a = 0.25 keeps three quarters of the old colour.
// The result is written opaque whatever alpha dst had.
void Over(Image& dst, int x, int y, glm::vec4 src)
{
    if (x < 0 || y < 0 || x >= dst.width || y >= dst.height)
        return;
    const glm::vec4 d = glm::vec4(dst.At(x, y)) / 255.0f;
    const glm::vec3 c = glm::mix(glm::vec3(d), glm::vec3(src), src.a);
    dst.Set(x, y, glm::u8vec4(glm::round(glm::vec4(c, 1.0f) * 255.0f)));
}

void Text(Image& dst, Font& font, const std::string& text, int x, int baseline, int px, glm::vec3 color)
{
    float pen = float(x);
    // One byte is taken as one code point, so only ASCII and Latin-1 captions come out as typed.
    for (unsigned char ch : text) {
        const AtlasGlyph& g = font.Rasterize(char32_t(ch), px);
        // A glyph without a page paints nothing, yet the pen still advances by its width.
        if (g.page >= 0) {
            const Image& page = font.Pages()[size_t(g.page)]->GetImage();
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx) {
                    const float a = float(page.At(g.x + gx, g.y + gy).a) / 255.0f;
                    if (a > 0)
                        Over(dst, int(pen) + g.left + gx, baseline - g.top + gy, glm::vec4(color, a));
                }
        }
        pen += font.Advance(char32_t(ch), float(px));
    }
}

}  // namespace

Image MakeContactSheet(const std::vector<SheetEntry>& entries, int columns)
{
    if (entries.empty())
        return Image(1, 1);
    int cw = 0, ch = 0;
    for (const SheetEntry& e : entries) {
        cw = std::max(cw, e.image.width);
        ch = std::max(ch, e.image.height);
    }
    const int pad = 10, caption = 24;
    // Rounded up, so 7 entries in 6 columns take (7 + 5) / 6 = 2 rows. columns has to be at least
    // 1.
    const int rows = (int(entries.size()) + columns - 1) / columns;
    Image sheet(columns * (cw + pad) + pad, rows * (ch + caption + pad) + pad, {40, 44, 48, 255});
    const std::shared_ptr<Font> font = Font::LoadDefault(true);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int x0 = pad + int(i % columns) * (cw + pad), y0 = pad + int(i / columns) * (ch + caption + pad);
        // A soft checker shows which parts of a picture are clear.
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                sheet.Set(x0 + x, y0 + y,
                          ((x / 16 + y / 16) % 2) ? glm::u8vec4(74, 80, 86, 255) : glm::u8vec4(64, 70, 76, 255));
        const Image& img = entries[i].image;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                Over(sheet, x0 + x, y0 + y, glm::vec4(img.At(x, y)) / 255.0f);
        if (font)
            Text(sheet, *font, entries[i].caption, x0 + 4, y0 + ch + 17, 15, glm::vec3(0.92f, 0.9f, 0.84f));
    }
    return sheet;
}

}  // namespace mg::content

/*
 * Wraps one FreeType face and serves it in two ways: metrics in unhinted font units scaled to the
 * caller's size, and glyph pictures rendered at a whole pixel size and packed into shared atlas
 * pages. Load hands out a font only once its face is open, so the other methods use the face
 * unchecked. Advances and glyphs are cached on first use and kept as long as the font. Both
 * lookups overwrite the face's single glyph slot, so each copies what it needs straight after
 * loading.
 */
#include "platform/render/Font.h"

#include "platform/engine/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace mg {

namespace {

// Size in the upper half, code point in the lower, so one letter at two sizes gets two entries:
// U+0041 at 24 pixels is 24 * 2^32 + 65.
uint64_t GlyphKey(char32_t c, int pixelSize) { return (uint64_t(pixelSize) << 32) | uint64_t(c); }

// Shelf packing: glyphs go left to right on rows as tall as the tallest glyph on them.
struct Shelf {
    int x = 0, y = 0, height = 0;
};

}  // namespace

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::filesystem::path file;
    int currentPixelSize = 0;
    mutable std::unordered_map<char32_t, int> advances;  // font units
    std::unordered_map<uint64_t, AtlasGlyph> glyphs;
    std::vector<std::shared_ptr<Texture>> pages;
    Shelf shelf;
    AtlasGlyph empty;

    // The face belongs to the library and must go first; either may be null when Load gave up
    // early.
    ~Impl()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    // Factor from font units to the caller's units: at 1000 units per em and size 24 it is 0.024,
    // so an advance of 500 becomes 12.
    float Scale(float size) const { return size / float(face->units_per_EM ? face->units_per_EM : 1000); }

    // Reserves room for a w x h picture, keeping an empty pixel to its left and above so that
    // filtering does not pick up a neighbour. With the shelf at x 1000, a glyph 30 wide needs 1031
    // > 1024 and opens a row below the tallest glyph of the old one. Returns false, with nothing
    // reserved, when the picture cannot fit even an empty page.
    bool Place(int w, int h, int& page, int& x, int& y)
    {
        constexpr int pad = 1;
        if (w + pad > kPageSize || h + pad > kPageSize)
            return false;
        if (pages.empty() || shelf.x + w + pad > kPageSize) {
            shelf.y += shelf.height;
            shelf.x = 0;
            shelf.height = 0;
        }
        // Checked after the row change, because the new row may be the one that runs off the
        // bottom; packing then restarts at the top of a fresh page.
        if (pages.empty() || shelf.y + h + pad > kPageSize) {
            TextureSettings settings;
            settings.wrap = TextureWrap::Clamp;
            settings.mipmaps = false;
            // White throughout with alpha 0: Rasterize writes only alpha, so filtering at a
            // glyph's edge mixes in no other colour.
            pages.push_back(std::make_shared<Texture>(Image(kPageSize, kPageSize, {255, 255, 255, 0}), settings));
            shelf = {};
        }
        page = static_cast<int>(pages.size()) - 1;
        x = shelf.x + pad;
        y = shelf.y + pad;
        shelf.x += w + pad;
        shelf.height = std::max(shelf.height, h + pad);
        return true;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file)
{
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    if (FT_Init_FreeType(&impl->library) != 0) {
        LogError("font ", file.string(), ": FreeType did not start");
        return nullptr;
    }
    if (const FT_Error error = FT_New_Face(impl->library, file.string().c_str(), 0, &impl->face); error != 0) {
        LogError("font ", file.string(), ": cannot load (FreeType error ", int(error), ")");
        return nullptr;
    }
    if (!FT_IS_SCALABLE(impl->face)) {
        LogError("font ", file.string(), ": not a scalable font");
        return nullptr;
    }
    FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

std::filesystem::path Font::FindDefaultFile(bool bold)
{
    const std::filesystem::path nanum = "/usr/share/fonts/truetype/nanum";
    std::error_code ec;
    const auto preferred = nanum / (bold ? "NanumGothicBold.ttf" : "NanumGothic.ttf");
    if (std::filesystem::is_regular_file(preferred, ec))
        return preferred;
    static std::once_flag logged;
    std::filesystem::path fallback;
    // The first match in directory order wins, and that order is unspecified. A root that cannot
    // be opened sets ec, which skips its loop; ec is cleared before the next root.
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const auto ext = it->path().extension().string();
            if (ext == ".ttf" || ext == ".TTF" || ext == ".otf") {
                fallback = it->path();
                break;
            }
        }
        if (!fallback.empty())
            break;
        ec.clear();
    }
    std::call_once(logged, [&] {
        if (fallback.empty())
            LogError("font: ", preferred.string(), " is missing and no other TrueType font was found; no text");
        else
            LogWarn("font: ", preferred.string(), " is missing; using ", fallback.string(),
                    " (Korean text may not show)");
    });
    return fallback;
}

std::shared_ptr<Font> Font::LoadDefault(bool bold)
{
    const auto file = FindDefaultFile(bold);
    return file.empty() ? nullptr : Load(file);
}

const std::filesystem::path& Font::File() const { return m_Impl->file; }

std::string Font::FamilyName() const { return m_Impl->face->family_name ? m_Impl->face->family_name : ""; }

bool Font::HasGlyph(char32_t c) const { return FT_Get_Char_Index(m_Impl->face, c) != 0; }

float Font::Advance(char32_t c, float size) const
{
    auto it = m_Impl->advances.find(c);
    if (it == m_Impl->advances.end()) {
        int advance = 0;
        if (FT_Load_Char(m_Impl->face, c, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
            advance = static_cast<int>(m_Impl->face->glyph->advance.x);
        // A failed load is stored as 0 too, so it is not tried again.
        it = m_Impl->advances.emplace(c, advance).first;
    }
    return float(it->second) * m_Impl->Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const
{
    FT_Face face = m_Impl->face;
    if (!FT_HAS_KERNING(face))
        return 0;
    FT_Vector k{};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNSCALED, &k) !=
        0)
        return 0;
    return float(k.x) * m_Impl->Scale(size);
}

float Font::Ascender(float size) const { return float(m_Impl->face->ascender) * m_Impl->Scale(size); }
float Font::Descender(float size) const { return float(m_Impl->face->descender) * m_Impl->Scale(size); }
float Font::LineHeight(float size) const { return float(m_Impl->face->height) * m_Impl->Scale(size); }

// The reference stays good for the font's lifetime: entries are not erased, and unordered_map does
// not move its elements when it grows.
const AtlasGlyph& Font::Rasterize(char32_t c, int pixelSize)
{
    pixelSize = std::clamp(pixelSize, 1, 256);
    Impl& m = *m_Impl;
    const uint64_t key = GlyphKey(c, pixelSize);
    if (auto it = m.glyphs.find(key); it != m.glyphs.end())
        return it->second;
    AtlasGlyph glyph;
    if (m.currentPixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(m.face, 0, static_cast<FT_UInt>(pixelSize));
        m.currentPixelSize = pixelSize;
    }
    if (FT_Load_Char(m.face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_GlyphSlot slot = m.face->glyph;
        const FT_Bitmap& bmp = slot->bitmap;
        const int w = static_cast<int>(bmp.width), h = static_cast<int>(bmp.rows);
        int page = 0, x = 0, y = 0;
        // Place comes last because it uses up atlas room. Spaces, bitmaps that are not 8-bit gray
        // and pictures too large for a page keep page -1, and that result is cached as well.
        if (w > 0 && h > 0 && bmp.pixel_mode == FT_PIXEL_MODE_GRAY && m.Place(w, h, page, x, y)) {
            Texture& texture = *m.pages[size_t(page)];
            Image& image = texture.EditImage();
            for (int row = 0; row < h; ++row) {
                // Rows are stepped by pitch, which may be larger than the width. The target is the
                // fourth byte of each RGBA pixel: for x 1, y 1 that is (1024 + 1) * 4 + 3 = 4103.
                const unsigned char* src = bmp.buffer + row * bmp.pitch;
                for (int col = 0; col < w; ++col)
                    image.pixels[(size_t(y + row) * kPageSize + size_t(x + col)) * 4 + 3] = src[col];
            }
            texture.Changed();
            glyph = {page, x, y, w, h, slot->bitmap_left, slot->bitmap_top};
        }
    }
    return m.glyphs.emplace(key, glyph).first->second;
}

const std::vector<std::shared_ptr<Texture>>& Font::Pages() const { return m_Impl->pages; }

}  // namespace mg

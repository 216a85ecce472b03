#pragma once
// A TrueType font through FreeType. Layout metrics are taken unhinted from the font's design, so a
// text measures the same at every screen size; glyph pictures are rasterised at the pixel size they
// are drawn at and packed into atlas pages that the renderer uploads.
#include "platform/render/Texture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mg {

struct AtlasGlyph {
    int page = -1;     // -1: nothing to draw (a space)
    int x = 0, y = 0;  // top-left in the page, pixels
    int width = 0, height = 0;
    int left = 0, top = 0;  // from the pen position on the baseline to the picture's top-left (top is up)
};

class Font {
public:
    static constexpr int kPageSize = 1024;

    // Null and one log line when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    // NanumGothic (Korean and Latin), else any TrueType font on the machine; logs once what it fell
    // back to. Empty when there is none.
    static std::filesystem::path FindDefaultFile(bool bold = false);
    static std::shared_ptr<Font> LoadDefault(bool bold = false);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& File() const;
    std::string FamilyName() const;
    bool HasGlyph(char32_t c) const;

    // In the units of `size` (the em size, e.g. canvas pixels).
    float Advance(char32_t c, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    float Ascender(float size) const;
    float Descender(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;

    // The glyph's picture at a pixel size (1..256), rasterised on first use.
    const AtlasGlyph& Rasterize(char32_t c, int pixelSize);
    const std::vector<std::shared_ptr<Texture>>& Pages() const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_Impl;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace mg

#pragma once
// Places the characters of a text on lines: explicit line breaks, wrapping at spaces within a
// width, and a hard break inside a word too long for a line. Positions are in the units of `size`.
// Letter spacing (tracking) is extra room after every character, in em (a fraction of `size`); it is
// not counted after a line's last character, so tracked text stays centred.
#include <cstdint>
#include <string_view>
#include <vector>

namespace mg {

class Font;

struct LaidGlyph {
    char32_t codepoint = 0;
    uint32_t source = 0;  // index of the code point in the text (for per-character colours)
    float x = 0;          // pen position from the line's start
    float advance = 0;
};

struct TextLine {
    std::vector<LaidGlyph> glyphs;
    float width = 0;  // without trailing spaces
};

struct TextLayout {
    std::vector<TextLine> lines;
    float size = 0;
    float ascender = 0, lineHeight = 0;  // lineHeight includes the line spacing
    float width = 0, height = 0;         // of the whole block
    float Baseline(size_t line) const { return ascender + float(line) * lineHeight; }
};

// maxWidth <= 0: no wrapping.
TextLayout LayoutText(const Font& font, std::u32string_view text, float size, float maxWidth = 0,
                      float lineSpacing = 1.0f, float letterSpacing = 0.0f);

}  // namespace mg

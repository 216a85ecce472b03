/*
 * Lays the text out in one pass: a pen moves along the current line and each character becomes a
 * glyph at the pen. A newline, a glyph that would pass maxWidth, and the end of the text each
 * close the current line through Finish, which measures it and moves it into the layout. The
 * block's height is worked out last, from the number of lines.
 */
#include "platform/render/TextLayout.h"

#include "platform/render/Font.h"

#include <algorithm>

namespace mg {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// The width is the right edge of the last glyph that is not a space, so a line of spaces has width
// 0 and tracking after the last glyph is left out. The line is emptied afterwards so the caller
// can go on filling it.
void Finish(TextLayout& layout, TextLine& line)
{
    float width = 0;
    for (const auto& g : line.glyphs) {
        if (!IsSpace(g.codepoint))
            width = g.x + g.advance;
    }
    line.width = width;
    layout.width = std::max(layout.width, width);
    layout.lines.push_back(std::move(line));
    line = TextLine{};
}

}  // namespace

TextLayout LayoutText(const Font& font, std::u32string_view text, float size, float maxWidth, float lineSpacing,
                      float letterSpacing)
{
    const float tracking = letterSpacing * size;
    TextLayout layout;
    layout.size = size;
    layout.ascender = font.Ascender(size);
    layout.lineHeight = font.LineHeight(size) * (lineSpacing > 0 ? lineSpacing : 1.0f);

    TextLine line;
    float pen = 0;
    size_t breakAt = 0;  // glyph index a wrap may start the next line at; 0 = none yet
    char32_t previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // Skipped without touching the pen, so "\r\n" makes one break; i still counts it, which
        // keeps each glyph's source an index into the text as given.
        if (c == U'\r')
            continue;
        if (c == U'\n') {
            Finish(layout, line);
            pen = 0;
            breakAt = 0;
            previous = 0;
            continue;
        }
        const float advance = font.Advance(c, size);
        if (previous)
            pen += font.Kerning(previous, c, size);
        previous = c;
        // Spaces never cause a wrap, so they may run past maxWidth at a line's end. An empty line
        // accepts a glyph of any width; otherwise a maxWidth narrower than one glyph would produce
        // empty lines.
        if (maxWidth > 0 && !IsSpace(c) && pen + advance > maxWidth && !line.glyphs.empty()) {
            // Carry the unfinished word over when there is a space to break at, else cut the word here.
            TextLine next;
            if (breakAt > 0) {
                next.glyphs.assign(line.glyphs.begin() + long(breakAt), line.glyphs.end());
                line.glyphs.resize(breakAt);
            }
            // Moves the carried glyphs, and the pen with them, back to the line's start. With
            // advances of 10, no kerning or tracking and maxWidth 50, the second b of "aaa bbb"
            // would end at 60: breakAt is 4, the first b moves from 40 to 0 and the pen from 50 to
            // 10. With nothing carried, the shift is the whole pen, which also drops the kerning
            // just added.
            const float shift = next.glyphs.empty() ? pen : next.glyphs.front().x;
            for (auto& g : next.glyphs)
                g.x -= shift;
            pen -= shift;
            Finish(layout, line);
            line = std::move(next);
            breakAt = 0;
        }
        line.glyphs.push_back({c, static_cast<uint32_t>(i), pen, advance});
        pen += advance + tracking;
        if (IsSpace(c))
            breakAt = line.glyphs.size();
    }
    // Runs even when the line is empty, so an empty text gives one empty line and a final newline
    // adds one.
    Finish(layout, line);
    layout.height = layout.lines.empty()
                        ? 0
                        : layout.ascender - font.Descender(size) + float(layout.lines.size() - 1) * layout.lineHeight;
    return layout;
}

}  // namespace mg

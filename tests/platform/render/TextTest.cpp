/*
 * Tests the path text takes to the screen: bytes are decoded to code points, code points are laid
 * out into lines with font metrics, and glyphs are drawn into atlas pages. The layout and glyph
 * tests share one default font, loaded once for the suite, and fail at once on a machine that has
 * none. Expected widths are worked out from the font's own advances, so the checks do not depend
 * on which font was found.
 */
#include "platform/engine/Log.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace mg;

namespace {

// Rebuilds a line's text from its glyphs, so that a test sees where the break fell and which
// spaces stayed on the line.
std::u32string Text(const TextLine& line)
{
    std::u32string s;
    for (const auto& g : line.glyphs)
        s.push_back(g.codepoint);
    return s;
}

// The font is static because loading it for each test would be repeated work; glyphs rasterised by
// one test are therefore still in its atlas for the next.
class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_Font = Font::LoadDefault(); }
    static void TearDownTestSuite() { s_Font.reset(); }
    void SetUp() override { ASSERT_NE(s_Font, nullptr) << "no TrueType font on this machine"; }
    static inline FontPtr s_Font;
};

}  // namespace

TEST(Utf8, DecodesKoreanAndReplacesBrokenBytes)
{
    EXPECT_EQ(DecodeUtf8("A한\xF0\x9F\x98\x80"), U"A한\U0001F600");
    struct Case {
        std::string input;
        std::u32string expected;
    };
    // The first input is split into two literals because a hex escape takes in as many hex digits
    // as follow, and the letter A is one. In these inputs each broken byte becomes its own
    // replacement character.
    const Case cases[] = {
        {"\xE3\x81"
         "A",
         U"\uFFFD\uFFFDA"},                       // cut short: the text after it survives
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xFF", U"\uFFFD"},
        {"\xEA\xB0", U"\uFFFD\uFFFD"},  // truncated at the end
    };
    // The message prints the input's length, as the bytes themselves are not readable text.
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUtf8(c.input), c.expected) << c.input.size();
    EXPECT_EQ(EncodeUtf8(U"골드 1,234"), "골드 1,234");
}

TEST_F(TextTest, DefaultFontHasKoreanAndLatin)
{
    for (char32_t c : std::u32string_view(U"A골드가부족합니다"))
        EXPECT_TRUE(s_Font->HasGlyph(c)) << uint32_t(c);
    EXPECT_GT(s_Font->Advance(U'W', 20), s_Font->Advance(U'i', 20));
    EXPECT_FLOAT_EQ(s_Font->Advance(U'가', 40), 2 * s_Font->Advance(U'가', 20));  // scale-free metrics
    EXPECT_GT(s_Font->LineHeight(20), s_Font->Ascender(20));
    EXPECT_LT(s_Font->Descender(20), 0.0f);
}

TEST_F(TextTest, WrapsAtSpacesBreaksLongWordsAndHonoursNewlines)
{
    const float size = 20;
    const float word = s_Font->Advance(U'a', size) * 3;
    // Room for two words but not three.
    const float width = word * 2 + s_Font->Advance(U' ', size) * 1.5f;
    // Two words and the space between them need one space's width, and 1.5 are allowed. The third
    // word starts at index 8, after two words of three letters and two spaces.
    TextLayout layout = LayoutText(*s_Font, U"aaa aaa aaa", size, width);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(Text(layout.lines[0]), U"aaa aaa ");
    EXPECT_EQ(Text(layout.lines[1]), U"aaa");
    EXPECT_FLOAT_EQ(layout.lines[1].glyphs[0].x, 0.0f);
    EXPECT_EQ(layout.lines[1].glyphs[0].source, 8u);  // index into the text, for colours
    EXPECT_LE(layout.lines[0].width, width);          // trailing space not counted
    EXPECT_NEAR(layout.width, layout.lines[0].width, 1e-4f);

    layout = LayoutText(*s_Font, U"aaaaaaaaaa", size, word);  // one word wider than the box
    ASSERT_GE(layout.lines.size(), 3u);
    for (const auto& line : layout.lines)
        EXPECT_LE(line.width, word + 1e-3f);

    // A width of 0 means no wrapping, so the only break is the newline.
    layout = LayoutText(*s_Font, U"골드가\n부족합니다", size, 0);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(Text(layout.lines[1]), U"부족합니다");
    // The descender is negative, so subtracting it adds to the height; the second line adds one
    // line height on top.
    EXPECT_NEAR(layout.height, layout.ascender - s_Font->Descender(size) + layout.lineHeight, 1e-3f);

    // Eight syllables do not fit into the width of five and a half, but the five after the space
    // do, so one break is enough.
    layout = LayoutText(*s_Font, U"골드가 부족합니다", size, s_Font->Advance(U'골', size) * 5.5f);
    ASSERT_EQ(layout.lines.size(), 2u);  // Korean wraps at the space too
    EXPECT_EQ(Text(layout.lines[1]), U"부족합니다");
}

TEST_F(TextTest, RasterisedGlyphsAreDistinctPictures)
{
    const AtlasGlyph& han = s_Font->Rasterize(U'한', 32);
    const AtlasGlyph& guk = s_Font->Rasterize(U'국', 32);
    const AtlasGlyph& space = s_Font->Rasterize(U' ', 32);
    ASSERT_GE(han.page, 0);
    ASSERT_GE(guk.page, 0);
    // A space has nothing to draw and so gets no place on a page; callers have to check for -1
    // before indexing the pages.
    EXPECT_EQ(space.page, -1);
    EXPECT_GT(han.width, 10);
    EXPECT_GT(han.height, 10);
    EXPECT_FALSE(han.x == guk.x && han.y == guk.y && han.page == guk.page);
    // Same request, same slot: no duplicate rasterising.
    const AtlasGlyph& again = s_Font->Rasterize(U'한', 32);
    EXPECT_EQ(&again, &han);
    const Image& page = s_Font->Pages()[size_t(han.page)]->GetImage();
    int ink = 0, differ = 0;
    // Compares the two glyphs pixel by pixel over the narrower width. Rows past the bottom of the
    // second glyph reuse its last row, which keeps the reads inside its slot.
    for (int y = 0; y < han.height; ++y)
        for (int x = 0; x < std::min(han.width, guk.width); ++x) {
            const int a = page.At(han.x + x, han.y + y).a;
            ink += a > 128;
            differ += a != page.At(guk.x + x, guk.y + std::min(y, guk.height - 1)).a;
        }
    EXPECT_GT(ink, 40);
    EXPECT_GT(differ, 40);
}

TEST(Font, MissingFileIsNullWithOneLogLine)
{
    int errors = 0;
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error && line.find("nope.ttf") != std::string_view::npos)
            ++errors;
    });
    EXPECT_EQ(Font::Load("/nonexistent/nope.ttf"), nullptr);
    EXPECT_EQ(errors, 1);
}

TEST_F(TextTest, LetterSpacingWidensTextButNotPastItsLastCharacter)
{
    const float size = 30;
    const TextLayout plain = LayoutText(*s_Font, U"TANK BATTLE", size);
    const TextLayout tracked = LayoutText(*s_Font, U"TANK BATTLE", size, 0, 1.0f, 0.25f);
    ASSERT_EQ(tracked.lines.size(), 1u);
    // Ten gaps between eleven characters; none after the last, so centred text stays centred.
    EXPECT_NEAR(tracked.width, plain.width + 10 * 0.25f * size, 1e-3f);
    // Spacing is a fraction of the font size: 0.25 of 30 is 7.5 per gap. The sixth glyph has five
    // gaps before it and moves by 37.5, while the whole line grows by 75.
    EXPECT_NEAR(tracked.lines[0].glyphs[5].x - plain.lines[0].glyphs[5].x, 5 * 0.25f * size, 1e-3f);
    // The extra room counts when wrapping.
    const TextLayout wrapped = LayoutText(*s_Font, U"TANK BATTLE", size, plain.width + 1.0f, 1.0f, 0.25f);
    // The box is one unit wider than the plain text, which would fit on one line; the 75 units of
    // spacing push it onto a second.
    EXPECT_EQ(wrapped.lines.size(), 2u);
}

#include "platform/ui/ColorTags.h"

#include <gtest/gtest.h>

using namespace mg;

TEST(ColorTags, PlainTextAndColoursPerCharacter)
{
    const glm::vec4 own(0, 0, 0, -1), white(1, 1, 1, 1), green(0, 1, 0, 1), red(1, 0, 0, 1);
    struct Case {
        std::string text, plain;
        std::vector<glm::vec4> colours;  // empty: no tags at all
    };
    const Case cases[] = {
        {"1,500 gold", "1,500 gold", {}},
        {"[ffffff]3  >>  [00ff00]4", "3  >>  4", {white, white, white, white, white, white, white, green}},
        {"[FF0000]가[-]나", "가나", {red, own}},  // upper-case digits, Korean, back to the label's colour
        {"a[00ff00]b[ff0000]c[-]d[-]e", "abcde", {own, green, red, green, own}},
        {"[-]x", "x", {own}},                                          // nothing to go back to
        {"[12345]x[gg0000]y[ffffff", "[12345]x[gg0000]y[ffffff", {}},  // not tags: shown as written
        {"[ff0000]", "", {}},
    };
    for (const Case& c : cases) {
        const TaggedText t = ParseColorTags(c.text);
        EXPECT_EQ(t.plain, c.plain) << c.text;
        ASSERT_EQ(t.colours.size(), c.colours.size()) << c.text;
        for (size_t i = 0; i < c.colours.size(); ++i)
            EXPECT_EQ(t.colours[i], c.colours[i]) << c.text << " #" << i;
    }
}

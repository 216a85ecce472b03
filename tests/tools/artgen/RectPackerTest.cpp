/*
 * Packs lists of rectangles into a fixed area and checks that the result is in bounds, free of
 * overlap, repeatable, and refused when it cannot fit.
 */
#include "tools/artgen/draw/RectPacker.h"

#include <gtest/gtest.h>

using namespace mg::art;

TEST(RectPacker, PlacesEverythingInsideWithoutOverlap)
{
    std::vector<glm::ivec2> sizes;
    // The multipliers scatter the sizes without randomness: widths stay within 8 to 97 and heights
    // within 8 to 77.
    for (int i = 0; i < 60; ++i)
        sizes.emplace_back(8 + (i * 37) % 90, 8 + (i * 53) % 70);
    const auto places = PackRects(sizes, 512, 512);
    ASSERT_TRUE(places);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const glm::ivec2 a = (*places)[i], as = sizes[i];
        ASSERT_TRUE(a.x >= 0 && a.y >= 0 && a.x + as.x <= 512 && a.y + as.y <= 512) << i;
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const glm::ivec2 b = (*places)[j], bs = sizes[j];
            // Rectangles that share an edge count as apart.
            const bool apart = a.x + as.x <= b.x || b.x + bs.x <= a.x || a.y + as.y <= b.y || b.y + bs.y <= a.y;
            ASSERT_TRUE(apart) << i << " and " << j;
        }
    }
    EXPECT_EQ(PackRects(sizes, 512, 512), places);
}

TEST(RectPacker, ExactFitsAndOverflow)
{
    const std::vector<glm::ivec2> quarters(4, {32, 32});
    EXPECT_TRUE(PackRects(quarters, 64, 64));
    // Four squares fill the area exactly, so a fifth has nowhere to go. The strip below fails on
    // width alone, 65 against 64, despite its tiny area.
    const std::vector<glm::ivec2> five(5, {32, 32});
    EXPECT_FALSE(PackRects(five, 64, 64));
    const std::vector<glm::ivec2> wide{{65, 1}};
    EXPECT_FALSE(PackRects(wide, 64, 64));
}

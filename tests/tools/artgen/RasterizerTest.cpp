/*
 * Tests the vector drawing core by comparing covered area with geometry that can be worked out by
 * hand. A path is rasterized into a mask holding the covered fraction of each pixel, so the mask's
 * sum is the shape's area within the picture. Masks are then combined, blurred and shifted, and
 * finally used to paint colour into a bitmap.
 */
#include "tools/artgen/draw/Bitmap.h"
#include "tools/artgen/draw/Mask.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mg::art;

namespace {

Path Rectangle(float x0, float y0, float x1, float y1)
{
    Path p;
    p.AddRect({x0, y0, x1, y1});
    return p;
}

}  // namespace

TEST(Rasterizer, CircleCoversItsAreaWithFullInsideAndNothingOutside)
{
    // The centre lies off the pixel grid, so no symmetry hides an error. The tolerance grows with
    // the area: for radius 10 the sum must be within 0.2 of 314.16.
    for (float r : {3.0f, 10.0f, 21.5f}) {
        Path circle;
        circle.AddCircle({24.3f, 23.7f}, r);
        const Mask m = Rasterize(circle, 64, 64);
        EXPECT_NEAR(m.Sum(), 3.14159265f * r * r, 0.002f * r * r) << "radius " << r;
        EXPECT_FLOAT_EQ(m.At(24, 23), 1.0f);
        // This column lies past the circle's right edge: for radius 21.5 it is column 47, while
        // the edge is at 45.8.
        EXPECT_EQ(m.At(24 + int(r) + 2, 23), 0.0f);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_TRUE(m.At(x, y) >= 0.0f && m.At(x, y) <= 1.0f);
    }
}

TEST(Rasterizer, EdgePixelsGetTheCoveredFraction)
{
    const struct {
        float left;
        float expected;  // coverage of column 10
    } cases[] = {{10.5f, 0.5f}, {10.25f, 0.75f}, {10.9f, 0.1f}, {10.0f, 1.0f}};
    // Column 10 spans x 10 to 11, so a left edge at 10.25 leaves 0.75 of it covered. Its
    // neighbours must be exactly empty and full, which shows the fraction does not leak sideways.
    for (const auto& c : cases) {
        const Mask m = Rasterize(Rectangle(c.left, 2, 30, 8), 40, 10);
        EXPECT_NEAR(m.At(10, 4), c.expected, 1e-4f) << "left edge at " << c.left;
        EXPECT_EQ(m.At(9, 4), 0.0f);
        EXPECT_NEAR(m.At(11, 4), 1.0f, 1e-5f);
    }
    // A diagonal edge through pixel centres halves them.
    Path triangle;
    triangle.AddPolygon({{0, 0}, {20, 0}, {0, 20}});
    const Mask m = Rasterize(triangle, 20, 20);
    // The slanted edge is the line x + y = 20. The centre of pixel (5, 14) is (5.5, 14.5), which
    // lies on it. The total is half of 20 by 20.
    EXPECT_NEAR(m.At(5, 14), 0.5f, 1e-4f);
    EXPECT_NEAR(m.Sum(), 200.0f, 1e-2f);
}

TEST(Rasterizer, ShapesCutByThePictureKeepTheirInsidePart)
{
    // Starting left of the picture: columns 0..4 fully covered, as if the picture were wider.
    EXPECT_NEAR(Rasterize(Rectangle(-10, 0, 5, 4), 8, 4).Sum(), 20.0f, 1e-3f);
    // Cut to x 3 to 8 and y 0 to 2, the rectangle keeps 5 columns by 2 rows.
    EXPECT_NEAR(Rasterize(Rectangle(3, -6, 12, 2), 8, 4).Sum(), 10.0f, 1e-3f);
    EXPECT_TRUE(Rasterize(Rectangle(20, 20, 30, 30), 8, 4).Empty());
    Path sliver;
    // The tip and the base both lie outside the picture, so only the middle is visible. It
    // straddles y = 2, which is why rows 1 and 2 are added together for each column.
    sliver.AddPolygon({{-5, 1}, {20, 2}, {-5, 3}});
    const Mask m = Rasterize(sliver, 8, 4);
    for (int x = 0; x < 8; ++x)
        EXPECT_GT(m.At(x, 1) + m.At(x, 2), 0.0f) << "column " << x;
}

TEST(Rasterizer, OverlappingShapesUniteEvenWhenMirrored)
{
    Path shapes;
    shapes.AddRect({0, 0, 10, 10});
    shapes.AddRect({5, 0, 15, 10});
    Path mirrored;
    mirrored.AddRect({5, 0, 15, 10});
    // Transforms apply from right to left, so x becomes 40 - x and the rectangle 5 to 15 lands on
    // 25 to 35. Mirroring reverses its winding, and it must still add area: 150 for the first two
    // rectangles united, plus 100.
    shapes.Add(mirrored.Transformed(Affine::Translate({20, 0}) * Affine::Scale(-1, 1) * Affine::Translate({-20, 0})));
    const Mask m = Rasterize(shapes, 40, 10);
    EXPECT_NEAR(m.Sum(), 150.0f + 100.0f, 1e-2f);
    EXPECT_FLOAT_EQ(m.At(7, 5), 1.0f);
}

TEST(Rasterizer, StrokeCoversItsLineAndRoundCaps)
{
    Path line;
    line.MoveTo({10, 20}).LineTo({50, 20}).End();
    const float w = 6;
    // A butt-ended stroke is 40 by 6, or 240. Round caps add two half discs of radius 3, about
    // 28.3 more.
    EXPECT_NEAR(Rasterize(StrokePath(line, w, LineCap::Butt), 64, 40).Sum(), 40 * w, 0.5f);
    EXPECT_NEAR(Rasterize(StrokePath(line, w, LineCap::Round), 64, 40).Sum(), 40 * w + 3.14159f * 9, 1.0f);
}

TEST(Masks, CombineAndBlurAsExpected)
{
    const IRect picture{0, 0, 96, 96};
    const Mask a = Rasterize(Rectangle(30, 30, 50, 50), 96, 96);
    const Mask b = Rasterize(Rectangle(40, 40, 60, 60), 96, 96);
    // The two 20 by 20 squares share a 10 by 10 corner: 100 in common, 400 - 100 = 300 in the
    // first alone, and 400 + 400 - 100 = 700 together.
    EXPECT_NEAR(Intersection(a, b).Sum(), 100.0f, 1e-3f);
    EXPECT_NEAR(Difference(a, b).Sum(), 300.0f, 1e-3f);
    EXPECT_NEAR(Union(a, b).Sum(), 700.0f, 1e-3f);
    // Blurring spreads cover without losing any while it stays inside the picture.
    for (float sigma : {1.5f, 6.0f}) {
        const Mask soft = a.Blurred(sigma, picture);
        EXPECT_NEAR(soft.Sum(), 400.0f, 0.5f) << "sigma " << sigma;
        EXPECT_GT(soft.At(28, 40), 0.0f);
        EXPECT_LT(soft.At(30, 40), 1.0f);
    }
    // Cover that spreads past the picture's edge is gone.
    EXPECT_LT(Rasterize(Rectangle(0, 0, 20, 20), 96, 96).Blurred(6, picture).Sum(), 390.0f);
    const Mask moved = a.Shifted({2.5f, 0}, picture);
    EXPECT_NEAR(moved.Sum(), 400.0f, 1e-2f);
    // The left edge moves from 30 to 32.5, so half of pixel 32 is covered.
    EXPECT_NEAR(moved.At(32, 40), 0.5f, 1e-4f);
}

TEST(Bitmap, PaintsOverAndAtopInPremultipliedColour)
{
    Bitmap b(4, 1);
    Mask left(IRect{0, 0, 2, 1}, 1.0f), all(IRect{0, 0, 4, 1}, 0.5f);
    b.Fill(left, Color{1, 0, 0, 1});
    b.Fill(all, Color{0, 0, 1, 1}, 1.0f, Blend::Atop);
    // Atop keeps the cover it finds: the blue shows only over the red.
    EXPECT_FLOAT_EQ(b.At(0, 0).a, 1.0f);
    // Stored channels are already multiplied by alpha: full blue at cover 0.5 contributes 0.5.
    EXPECT_FLOAT_EQ(b.At(0, 0).b, 0.5f);
    EXPECT_FLOAT_EQ(b.At(3, 0).a, 0.0f);
    b.Fill(all, Color{0, 1, 0, 1});
    EXPECT_FLOAT_EQ(b.At(3, 0).a, 0.5f);
    // `ColorAt` divides the alpha back out: the stored green of 0.5 over an alpha of 0.5 gives 1.
    EXPECT_FLOAT_EQ(b.ColorAt(3, 0).g, 1.0f);
}

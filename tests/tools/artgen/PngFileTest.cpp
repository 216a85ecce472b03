/*
 * Checks the art tool's PNG writer by reading its files back with the game's own loader, then the
 * colour given to transparent pixels and the refusal of an impossible path.
 */
#include "platform/render/Image.h"
#include "tests/support/TestSupport.h"
#include "tools/artgen/draw/Noise.h"
#include "tools/artgen/draw/PngFile.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace mg::art;

TEST(PngFile, PicturesComeBackExactlyThroughTheGameLoader)
{
    // Flat areas (long matches), noise (no matches) and rows repeating far back.
    Rgba8 image{600, 90, {}};
    image.pixels.resize(600 * 90 * 4);
    Rng rng(7);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 600; ++x)
            for (int c = 0; c < 4; ++c) {
                // Rows 0 to 29 are the flat part: every pixel is 0, 40, 80, 255.
                uint8_t v = uint8_t(c == 3 ? 255 : 40 * c);
                if (y >= 30 && y < 60)
                    v = uint8_t(rng.Int(0, 256));
                else if (y >= 60)
                    v = uint8_t((x * 7 + c * 13 + (y % 3) * 50) & 0xFF);
                image.pixels[(size_t(y) * 600 + size_t(x)) * 4 + size_t(c)] = v;
            }
    mgtest::TempDir dir;
    // Both modes must be lossless; they may differ only in the file's bytes.
    for (bool quick : {false, true}) {
        const auto file = dir / (quick ? "quick.png" : "best.png");
        ASSERT_TRUE(WritePng(file, image, quick));
        const auto loaded = mg::LoadImageFile(file);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->width, 600);
        ASSERT_EQ(loaded->height, 90);
        EXPECT_EQ(loaded->pixels, image.pixels) << (quick ? "quick" : "best");
    }
}

TEST(PngFile, TransparentPixelsTakeTheirNeighboursColour)
{
    Bitmap b(8, 1);
    // Paints pixels 0 to 2 and leaves the other five clear. Green 0.5 becomes 127.5 of 255,
    // expected as 128.
    b.Fill(Mask(IRect{0, 0, 3, 1}, 1.0f), Color{1, 0.5f, 0, 1});
    const Rgba8 out = ToRgba8(b, false);
    // Pixel 3 is clear but keeps the orange, so filtering across the edge stays orange.
    EXPECT_EQ(out.pixels[3 * 4 + 3], 0);
    EXPECT_EQ(out.pixels[3 * 4 + 0], 255);
    EXPECT_EQ(out.pixels[3 * 4 + 1], 128);
    EXPECT_EQ(out.pixels[0 * 4 + 3], 255);
}

TEST(PngFile, UnwritablePlaceIsRefused)
{
    mgtest::TempDir dir;
    // A plain file stands where a folder is needed, so the path fails whatever the user's
    // permissions are.
    mgtest::WriteFile(dir / "file", "x");
    EXPECT_FALSE(WritePng(dir / "file" / "sub" / "a.png", Rgba8{1, 1, {0, 0, 0, 0}}));
}

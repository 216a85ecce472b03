/*
 * Renders a sample panel offscreen at two sizes, saves screenshots and inspects their pixels. Text
 * is found by looking for near-white pixels inside the rectangles that the layout reports, and the
 * two pictures are then compared after scaling. The last part shows an advertisement over the
 * panel and compares it with the picture the loop saved last, so it relies on the loop ending at
 * 800x450.
 */
#include "platform/engine/Scene.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectLayout.h"
#include "tests/platform/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace mg;

namespace {

// Flat boxes with a lighter rim, enough for panels, buttons and a gauge.
SpriteAtlasPtr MakeAtlas()
{
    Image image(64, 64);
    auto box = [&](int x0, int y0, int w, int h, glm::u8vec4 fill, glm::u8vec4 rim) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                // The rim is 3 pixels wide on each side. The gauge passes the same colour twice
                // and so comes out flat.
                const bool edge = x < x0 + 3 || y < y0 + 3 || x >= x0 + w - 3 || y >= y0 + h - 3;
                image.Set(x, y, edge ? rim : fill);
            }
    };
    box(0, 0, 32, 32, {40, 46, 60, 255}, {120, 130, 150, 255});
    box(32, 0, 32, 32, {40, 110, 220, 255}, {120, 170, 250, 255});
    box(0, 32, 32, 16, {70, 200, 90, 255}, {70, 200, 90, 255});
    std::map<std::string, SpriteRegion, std::less<>> regions;
    // The first four numbers repeat the rectangles drawn above, so a box that is moved or resized
    // must be changed in both places.
    regions["ui_panel"] = {0, 0, 32, 32, {8, 8, 8, 8}};
    regions["ui_button"] = {32, 0, 32, 32, {8, 8, 8, 8}};
    regions["ui_gauge"] = {0, 32, 32, 16, {0, 0, 0, 0}};
    // The boxes touch each other in one texture. Smaller mipmap levels would blend neighbouring
    // colours, and a repeating texture could bring in colour from the opposite edge.
    TextureSettings settings;
    settings.wrap = TextureWrap::Clamp;
    settings.mipmaps = false;
    return std::make_shared<SpriteAtlas>(std::make_shared<Texture>(std::move(image), settings), std::move(regions));
}

// Bounds of the pixels found so far. The start values are inside out, so the first pixel sets all
// four sides. While count is 0 the coordinates mean nothing.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
};

// White-ish text pixels inside a pixel rectangle.
Box Ink(const Image& img, glm::vec4 r)
{
    Box b;
    // The rectangle is cut to the image, so one that reaches outside reads no pixel beyond it. The
    // right and bottom edges are not included.
    for (int y = std::max(0, int(r.y)); y < std::min(img.height, int(r.w)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(img.width, int(r.z)); ++x) {
            const glm::u8vec4 c = img.At(x, y);
            // All three channels must be bright. The lightest rim in the atlas, 120, 170, 250,
            // fails on red and green, so button edges are not counted as text.
            if (c.r > 190 && c.g > 190 && c.b > 190) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
                ++b.count;
            }
        }
    return b;
}

}  // namespace

TEST(Screenshot, SamplePanelKeepsItsLayoutAtEverySize)
{
    // Must be set before the world below creates its window, because SDL picks its video driver
    // when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    uitest::UiWorld w({}, true);
    ASSERT_TRUE(w.renderStack && w.renderStack->Rendering()) << "no offscreen GL context";
    w.ui.Sprites().Add("test", MakeAtlas());
    Scene& scene = w.Load("Sample");
    Label* title = Bind<Label>(scene, "lb_Title");
    Font* bold = w.ui.GetFont("", true);
    ASSERT_NE(bold, nullptr);
    Canvas& canvas = w.renderStack->GetCanvas();

    struct Shot {
        int width, height;
        Box title, korean, message;
    };
    std::vector<Shot> shots{{1280, 720, {}, {}, {}}, {800, 450, {}, {}, {}}};
    for (Shot& s : shots) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        ASSERT_TRUE(w.renderStack->GetScreen().SetResolution(s.width, s.height, false));
        // Draws a frame at the new resolution before the picture is taken.
        w.app.RunFrame();
        const auto file = std::filesystem::path(MG_BINARY_DIR) /
                          ("ui-sample-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png");
        // A picture left by an earlier run could otherwise be read as this one.
        std::filesystem::remove(file);
        ASSERT_TRUE(w.Do("screenshot " + file.string())) << w.Error();
        const auto image = LoadImageFile(file);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, s.width);
        ASSERT_EQ(image->height, s.height);

        // Uses the canvas as it stands now, so it must be called after the resolution has changed.
        const auto pixels = [&](const CanvasRect& r) {
            const glm::vec2 a = canvas.CanvasToPixel({r.x, r.y}), b = canvas.CanvasToPixel({r.Right(), r.Bottom()});
            return glm::vec4(a, b);
        };
        const CanvasRect t = title->Rect();
        s.title = Ink(*image, pixels(t));
        // Where "차고" lies in the centred title.
        const float whole = Canvas::MeasureText(*bold, "Garage 차고", 44).x;
        // Includes the space, so the Korean part begins exactly this far into the line.
        const float latin = Canvas::MeasureText(*bold, "Garage ", 44).x;
        // Centring puts half of the spare width on the left: a text 300 wide in a rectangle 500
        // wide starts 100 in.
        const float left = t.x + (t.width - whole) * 0.5f;
        s.korean = Ink(*image, pixels({left + latin, t.y, whole - latin, t.height}));
        s.message = Ink(*image, pixels(BindObject(scene, "m_lbMessage")->GetComponent<RectLayout>()->LaidOut()));
        EXPECT_GT(s.title.count, 40);
        EXPECT_GT(s.korean.count, 15) << "Korean glyphs drawn";
        EXPECT_GT(s.message.count, 60);
        // The left fifth of the picture between 20% and 80% of its height, about 256 by 432 pixels
        // at 1280x720.
        const Box corner = Ink(*image, {0, float(s.height) * 0.2f, float(s.width) * 0.2f, float(s.height) * 0.8f});
        EXPECT_EQ(corner.count, 0) << "no stray ink beside the panel";
    }
    // An advertisement dims everything beneath its panel.
    const glm::ivec2 bar(400, 20);  // on the top bar, outside the ad's panel
    const auto before = LoadImageFile(std::filesystem::path(MG_BINARY_DIR) / "ui-sample-800x450.png");
    std::shared_ptr<Interstitial> ad = w.ads.CreateInterstitial("inter");
    ad->Load("inter");
    // Ads are scripted in this world, so the test itself reports the load as finished before it
    // shows the ad.
    ASSERT_TRUE(w.Do("ad loaded")) << w.Error();
    ad->Show();
    const auto shot = std::filesystem::path(MG_BINARY_DIR) / "ui-sample-ad-800x450.png";
    ASSERT_TRUE(w.Do("screenshot " + shot.string())) << w.Error();
    const auto dimmed = LoadImageFile(shot);
    ASSERT_TRUE(before && dimmed);
    // Less than half as blue as before. The doubling is done in int, so a byte value above 127
    // does not wrap.
    EXPECT_LT(dimmed->At(bar.x, bar.y).b * 2, before->At(bar.x, bar.y).b);
    ASSERT_TRUE(w.Do("expect-text lb_AdTitle Advertisement")) << w.Error();

    // The same picture, scaled by 800 / 1280.
    const float k = 800.0f / 1280.0f;
    // An edge at pixel 480 in the large picture should be near 300 in the small one. The 3 pixels
    // allow for rounding and glyph smoothing.
    EXPECT_NEAR(shots[1].title.x0, shots[0].title.x0 * k, 3);
    EXPECT_NEAR(shots[1].title.x1, shots[0].title.x1 * k, 3);
    EXPECT_NEAR(shots[1].title.y0, shots[0].title.y0 * k, 3);
    EXPECT_NEAR(shots[1].message.y1, shots[0].message.y1 * k, 3);
}

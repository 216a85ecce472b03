/*
 * Checks the geometry, clip rectangles and batches that a Canvas records, without drawing to a
 * screen. The tests set a frame size, draw rectangles or sprites from a small atlas made in
 * memory, and then read back vertices, indices and batches. InkBounds and Area boil the triangles
 * down to numbers that can be compared, so most shape checks do not depend on how a sprite is
 * split up. The rest covers coordinate mapping, the warning for missing sprites and the order of
 * painters.
 */
#include "platform/engine/Log.h"
#include "platform/render/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace mg;

namespace {

std::shared_ptr<SpriteAtlas> TestAtlas()
{
    Image image(8, 4, {255, 255, 255, 255});
    return SpriteAtlas::FromJson(std::move(image),
                                 R"({"sprites": {"left": {"x": 0, "y": 0, "w": 4, "h": 4},
                                                 "right": {"x": 4, "y": 0, "w": 4, "h": 4, "border": [1, 1, 1, 1]},
                                                 "outside": {"x": 6, "y": 0, "w": 4, "h": 4}}})",
                                 "test");
}

// Bounding box in frame pixels of everything recorded.
glm::vec4 InkBounds(const Canvas& c)
{
    glm::vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
    // Goes through the indices so that vertices no triangle uses do not count. With nothing
    // recorded the box stays inside out, with its minimum above its maximum.
    for (uint32_t i : c.Indices()) {
        const glm::vec2 p = c.Vertices()[i].position;
        b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
    }
    return b;
}

float Area(const Canvas& c)
{
    float area = 0;
    // Writing i + 2 < size avoids a subtraction that would wrap around for an empty list.
    for (size_t i = 0; i + 2 < c.Indices().size(); i += 3) {
        const glm::vec2 a = c.Vertices()[c.Indices()[i]].position, b = c.Vertices()[c.Indices()[i + 1]].position,
                        d = c.Vertices()[c.Indices()[i + 2]].position;
        // Half the cross product, without its sign, so winding does not matter. Overlapping
        // triangles count twice, which lets a total that is too large reveal them.
        area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace

TEST(Canvas, ScalesTheReferenceScreenLetterboxedOrExpanded)
{
    Canvas canvas({1280, 720}, CanvasScaleMode::Letterbox);
    canvas.SetFrameSize(1920, 1200);  // 16:10: bars above and below
    // The smaller of 1920 / 1280 = 1.5 and 1200 / 720 = 1.67. The picture is then 1080 high, and
    // the remaining 120 are split into bars of 60.
    EXPECT_FLOAT_EQ(canvas.Scale(), 1.5f);
    EXPECT_EQ(canvas.Offset(), glm::vec2(0, 60));
    EXPECT_EQ(canvas.CanvasToPixel({1280, 720}), glm::vec2(1920, 1140));
    EXPECT_EQ(canvas.PixelToCanvas({960, 600}), glm::vec2(640, 360));
    // Viewport points (bottom-left origin) land where a camera's projection says.
    EXPECT_EQ(canvas.ViewportToCanvas({0.5f, 0.5f}), glm::vec2(640, 360));
    // The canvas bottom is at pixel 1140, and viewport y counts from the bottom: 60 of 1200.
    EXPECT_NEAR(canvas.CanvasToViewport({0, 720}).y, 60.0f / 1200.0f, 1e-6f);
    EXPECT_FLOAT_EQ(canvas.VisibleRect().height, 720);
    // A 960 x 600 point window showing that frame: mouse points map to the same canvas points.
    const auto mapping = canvas.WindowTransform(960, 600);
    // The window has half the frame's size, so the scale is 0.75 and the offset 30: (300 - 30) /
    // 0.75 = 360.
    EXPECT_EQ((glm::vec2(480, 300) - mapping.offset) / mapping.scale, glm::vec2(640, 360));
    EXPECT_EQ((glm::vec2(0, 30) - mapping.offset) / mapping.scale, glm::vec2(0, 0));
    canvas.DrawRect({0, 0, 10, 10}, glm::vec4(1));
    ASSERT_TRUE(canvas.Batches().back().scissor.has_value());  // nothing on the bars
    // Stored as x, y, width and height, not as two corners.
    EXPECT_EQ(*canvas.Batches().back().scissor, glm::ivec4(0, 60, 1920, 1080));

    canvas.Reset();
    canvas.SetScaleMode(CanvasScaleMode::Expand);
    const CanvasRect visible = canvas.VisibleRect();
    // The scale stays 1.5, so 1200 pixels show 800 units. The 80 beyond the reference height are
    // shared above and below, hence -40.
    EXPECT_FLOAT_EQ(visible.y, -40);
    EXPECT_FLOAT_EQ(visible.height, 800);
    canvas.DrawRect({0, 0, 10, 10}, glm::vec4(1));
    EXPECT_FALSE(canvas.Batches().back().scissor.has_value());
}

TEST(Canvas, FillsCutTheSpriteFromTheRightEnd)
{
    auto atlas = TestAtlas();
    ASSERT_NE(atlas, nullptr);
    struct Case {
        FillMode mode;
        bool inverted;
        float amount;
        glm::vec4 bounds;  // x0, y0, x1, y1 in pixels of a 1280 x 720 frame
        float area;
    };
    const Case cases[] = {
        {FillMode::None, false, 0.3f, {100, 100, 300, 200}, 20000},
        {FillMode::Horizontal, false, 0.25f, {100, 100, 150, 200}, 5000},
        {FillMode::Horizontal, true, 0.25f, {250, 100, 300, 200}, 5000},
        {FillMode::Vertical, false, 0.5f, {100, 150, 300, 200}, 10000},  // from the bottom up
        {FillMode::Vertical, true, 0.5f, {100, 100, 300, 150}, 10000},
        {FillMode::Radial, false, 0.25f, {200, 100, 300, 150}, 5000},  // clockwise from the top
        {FillMode::Radial, true, 0.25f, {100, 100, 200, 150}, 5000},
        {FillMode::Radial, false, 0.5f, {200, 100, 300, 200}, 10000},
        {FillMode::Radial, false, 1.0f, {100, 100, 300, 200}, 20000},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        // At this size one canvas unit is one pixel, so the bounds can be written in either.
        canvas.SetFrameSize(1280, 720);
        SpriteStyle style;
        style.fill = c.mode;
        style.fillInverted = c.inverted;
        style.fillAmount = c.amount;
        canvas.DrawSprite(*atlas, "left", {100, 100, 200, 100}, style);
        // Bounds and area are both needed: the bounds show which end was kept, the area that
        // nothing inside is missing or doubled.
        const glm::vec4 b = InkBounds(canvas);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(b[k], c.bounds[k], 1e-3f) << int(c.mode) << " " << c.inverted << " " << c.amount;
        EXPECT_NEAR(Area(canvas), c.area, 1e-1f) << int(c.mode) << " " << c.amount;
    }
    Canvas empty;
    SpriteStyle none;
    none.fill = FillMode::Radial;
    none.fillAmount = 0;
    empty.DrawSprite(*atlas, "left", {0, 0, 50, 50}, none);
    // A fill of zero must record nothing at all, not triangles without area.
    EXPECT_TRUE(empty.Indices().empty());
}

TEST(Canvas, RotationTurnsAboutThePivotAndSlicingKeepsTheBorders)
{
    auto atlas = TestAtlas();
    Canvas canvas;
    canvas.SetFrameSize(1280, 720);
    SpriteStyle spin;
    spin.rotation = 90;
    canvas.DrawSprite(*atlas, "left", {100, 100, 200, 100}, spin);
    // A 200 x 100 sprite turned a quarter about its centre stands 100 wide and 200 tall.
    const glm::vec4 b = InkBounds(canvas);
    // The centre is (200, 150), so the turned sprite reaches 50 to either side and 100 up and
    // down.
    EXPECT_NEAR(b.x, 150, 1e-3f);
    EXPECT_NEAR(b.z, 250, 1e-3f);
    EXPECT_NEAR(b.y, 50, 1e-3f);
    EXPECT_NEAR(b.w, 250, 1e-3f);

    canvas.Reset();
    SpriteStyle sliced;
    sliced.sliced = true;
    canvas.DrawSprite(*atlas, "right", {0, 0, 100, 40}, sliced);
    // Nine cells of two triangles, with three indices each.
    EXPECT_EQ(canvas.Indices().size(), 9u * 6u);
    // 100 x 40: the cells cover the rectangle without gaps or overlaps.
    EXPECT_NEAR(Area(canvas), 4000, 1e-2f);
    // The top-left corner cell stays one unit (the border) wide.
    EXPECT_NEAR(canvas.Vertices()[1].position.x, 1.0f, 1e-4f);
}

TEST(Canvas, ClipsNestAndMissingSpritesDrawNothingOnce)
{
    auto atlas = TestAtlas();
    EXPECT_FALSE(atlas->Contains("outside"));  // lies past the picture's edge: refused
    int warnings = 0;
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        // Counts only warnings that name this sprite, so other log lines, such as one about the
        // refused sprite, do not disturb the count.
        if (level == LogLevel::Warn && line.find("ui_missing") != std::string_view::npos)
            ++warnings;
    });
    Canvas canvas;
    canvas.SetFrameSize(1280, 720);
    canvas.DrawSprite(*atlas, "ui_missing", {0, 0, 10, 10});
    canvas.DrawSprite(*atlas, "ui_missing", {0, 0, 10, 10});
    EXPECT_TRUE(canvas.Indices().empty());
    // Two draws but one warning, so a sprite missing in each frame does not flood the log.
    EXPECT_EQ(warnings, 1);

    canvas.PushClip({100, 100, 200, 200});
    canvas.PushClip({250, 50, 200, 100});  // overlaps the outer one only at 250..300 x 100..150
    canvas.DrawRect({0, 0, 1280, 720}, glm::vec4(1));
    ASSERT_TRUE(canvas.Batches().back().scissor.has_value());
    // The inner clip is cut down to the outer one: x from 250 to 300 and y from 100 to 150.
    EXPECT_EQ(*canvas.Batches().back().scissor, glm::ivec4(250, 100, 50, 50));
    canvas.PopClip();
    canvas.DrawRect({0, 0, 1280, 720}, glm::vec4(1));
    // Popping brings back the outer rectangle as it was before the inner one was pushed.
    EXPECT_EQ(*canvas.Batches().back().scissor, glm::ivec4(100, 100, 200, 200));
    canvas.PopClip();
    canvas.PopClip();  // one too many: logged, harmless
    canvas.DrawRect({0, 0, 10, 10}, glm::vec4(1));
    EXPECT_FALSE(canvas.Batches().back().scissor.has_value());
    // One batch for each of the three clip states. The missing sprites opened none.
    EXPECT_EQ(canvas.Batches().size(), 3u);
}

TEST(Canvas, PaintersRunInOrderAndCanBeRemoved)
{
    Canvas canvas;
    std::string calls;
    const int late = canvas.AddPainter(10, [&](Canvas&) { calls += "b"; });
    canvas.AddPainter(-5, [&](Canvas&) { calls += "a"; });
    canvas.RunPainters();
    canvas.RemovePainter(late);
    canvas.RunPainters();
    // The lower number runs first although it was added second, giving "ab". After the removal the
    // second run adds just "a".
    EXPECT_EQ(calls, "aba");
}

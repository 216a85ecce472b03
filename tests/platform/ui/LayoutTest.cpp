/*
 * Checks where widgets end up: anchored corners at several window shapes, list rows in a scrolling
 * grid, and which widget is on top at a point. The tests load the same panel layout, change
 * something, call Refresh on the widget kit and then read rectangles. Rectangles are in canvas
 * units unless PixelRect has turned them into frame pixels.
 */
#include "platform/engine/GameObject.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "tests/platform/ui/UiWorld.h"

#include <gtest/gtest.h>

using namespace mg;
using uitest::UiWorld;

namespace {

// A widget's rectangle in frame pixels.
glm::vec4 PixelRect(UiWorld& w, std::string_view name)
{
    // Converts two opposite corners, so the result holds left, top, right and bottom. In the tests
    // z and w are therefore edges, not a width and a height.
    const CanvasRect r = w.Object(name).GetComponent<RectLayout>()->LaidOut();
    const glm::vec2 a = w.canvas.CanvasToPixel({r.x, r.y}), b = w.canvas.CanvasToPixel({r.Right(), r.Bottom()});
    return {a.x, a.y, b.x, b.y};
}

}  // namespace

TEST(Layout, CornerWidgetsStayInTheCornersAtEveryWindowShape)
{
    UiWorld w;
    w.Load("Panel");
    struct Case {
        int width, height;
    };
    // The first three shapes are 16:9 and differ only in scale. 2560x1080 is wider and 1024x768 is
    // narrower, which is where a wrongly anchored widget would drift from its edge.
    for (const Case c : {Case{800, 450}, Case{1280, 720}, Case{1920, 1080}, Case{2560, 1080}, Case{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        w.SetFrame(c.width, c.height);
        // The rectangles must be laid out for the new frame size before they are read.
        w.ui.Refresh();
        const float s = w.canvas.Scale();  // the canvas keeps its proportions: one scale for both axes
        const float W = float(c.width), H = float(c.height), e = 0.01f;
        const glm::vec4 tl = PixelRect(w, "TopLeft"), tr = PixelRect(w, "TopRight");
        const glm::vec4 bl = PixelRect(w, "BottomLeft"), br = PixelRect(w, "BottomRight");
        EXPECT_NEAR(tl.x, 10 * s, e);
        EXPECT_NEAR(tl.y, 10 * s, e);
        // Right and bottom edges are measured from the far side of the frame, so spare width on a
        // wide window must not change these margins.
        EXPECT_NEAR(tr.z, W - 10 * s, e);
        EXPECT_NEAR(tr.y, 10 * s, e);
        EXPECT_NEAR(bl.x, 10 * s, e);
        EXPECT_NEAR(bl.w, H - 10 * s, e);
        EXPECT_NEAR(br.z, W - 10 * s, e);
        EXPECT_NEAR(br.w, H - 10 * s, e);
        EXPECT_NEAR(br.z - br.x, 100 * s, e) << "fixed-size boxes scale with the canvas";
        EXPECT_NEAR(br.w - br.y, 40 * s, e);
        const glm::vec4 bar = PixelRect(w, "TopBar");
        EXPECT_NEAR(bar.x, 20 * s, e) << "stretched edges keep their margins";
        EXPECT_NEAR(bar.z, W - 20 * s, e);
        EXPECT_NEAR(bar.w - bar.y, 60 * s, e);
    }
}

TEST(Layout, GridRowsFillCellsAndTheScrollViewMeasuresThem)
{
    UiWorld w;
    Scene& scene = w.Load("Panel");
    GameObject& grid = w.Object("m_objTankList/Grid");
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(AddListRow(grid, "UI/Row"), nullptr);
    // An index in a path counts children from zero, so this hides the fourth of ten rows and
    // leaves nine cells in use.
    w.Object("m_objTankList/#0/#3").SetActive(false);  // a hidden row gives up its cell
    w.ui.Refresh();
    auto* list = Bind<ScrollView>(scene, "m_objTankList");
    ASSERT_NE(list, nullptr);
    const CanvasRect view = list->Rect();
    const CanvasRect row0 = w.Object("Grid/#0").GetComponent<Widget>()->Rect();
    const CanvasRect row4 = w.Object("Grid/#4").GetComponent<Widget>()->Rect();
    EXPECT_FLOAT_EQ(row0.x, view.x + 4);  // the row's insets inside its cell
    EXPECT_FLOAT_EQ(row0.y, view.y + 4);
    EXPECT_FLOAT_EQ(row0.width, 292);
    // Cells are 50 high, so the fourth cell starts at 150 and the row's inset puts its top at 154.
    EXPECT_FLOAT_EQ(row4.y, view.y + 3 * 50 + 4) << "row 3 is hidden: row 4 takes its cell";
    EXPECT_FLOAT_EQ(list->ContentSize().y, 9 * 50);

    // Far past the end on purpose. Nine rows make 450 of content in a view 200 high, so the offset
    // stops at 250.
    list->SetOffset({0, 10000});
    w.ui.Refresh();
    EXPECT_FLOAT_EQ(list->Offset().y, 9 * 50 - 200) << "held within the content";
    EXPECT_FLOAT_EQ(w.Object("Grid/#9").GetComponent<Widget>()->Rect().Bottom(), view.Bottom() - 4);
    list->ResetToStart();
    w.ui.Refresh();
    EXPECT_FLOAT_EQ(list->Offset().y, 0);
    // With row 3 hidden, row 9 sits in the ninth cell and starts 400 below the top of a view that
    // is 200 high, so none of its height is left.
    const CanvasRect clipped = w.Object("Grid/#9").GetComponent<Widget>()->VisibleRect();
    EXPECT_FLOAT_EQ(clipped.height, 0) << "rows below the viewport are clipped away";
}

TEST(Layout, DepthPutsAPopupAboveWidgetsThatComeLater)
{
    UiWorld w;
    w.Load("Panel");
    const CanvasRect field = w.Object("ib_Name").GetComponent<Widget>()->Rect();
    // A point just inside the text field that the popup also covers once it is shown. The same
    // point is tested before and after.
    const glm::vec2 p(field.x + 5, field.y + 5);
    EXPECT_EQ(&w.ui.HitTest(p)->Owner(), &w.Object("ib_Name"));
    w.Object("m_objPopup").SetActive(true);
    w.ui.Refresh();
    EXPECT_EQ(&w.ui.HitTest(p)->Owner(), &w.Object("m_objPopup"));
    // The items are in drawing order, so the last one is painted over the others.
    const auto& items = w.ui.SceneTree().Items();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().widget->Owner().Name(), "btn_PopupOk") << "drawn last";
}

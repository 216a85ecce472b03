/*
 * Checks who receives a finger when widgets, touch areas and a full-screen ad lie on top of each
 * other. Touches are put into the input queue and take effect when the application runs a frame,
 * so each step is an injection followed by one or more frames and then a look at the widgets.
 * Script lines go through the same world and are refused with a reason when the widget they name
 * is covered.
 */
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchAreaWidget.h"
#include "tests/platform/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using namespace mg;

namespace {

// Both ends of the tap are queued before any frame runs, then two frames let it play out
// completely, so that nothing of it is left for the next step.
void Tap(uitest::UiWorld& w, int64_t finger, glm::vec2 p)
{
    w.input.InjectTouchBegan(finger, p);
    w.input.InjectTouchEnded(finger, p);
    w.app.RunFrame();
    w.app.RunFrame();
}

glm::vec2 Middle(const CanvasRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// Shows or hides another object in the Update of the frame it is told to.
struct ShowInUpdate : Component {
    GameObject* target = nullptr;
    std::optional<bool> show;
    void Update() override
    {
        // The exchange empties the request as it is read, so the object is switched once and later
        // frames leave it alone. The target has to be set before a request is made.
        if (show)
            target->SetActive(*std::exchange(show, std::nullopt));
    }
};

}  // namespace

TEST(AdOverlay, SwallowsTouchesUntilTheAdIsClosed)
{
    uitest::UiWorld w;
    Scene& scene = w.Load("Panel");
    int clicks = 0;
    Button* gun = Bind<Button>(scene, "btn_Gun");
    gun->AddOnClick([&](GameObject&) { ++clicks; });
    // Two flags, because the reward arrives when the video has played to its end, while closing
    // waits for the player to press the button.
    bool rewarded = false, closed = false;
    RewardedVideo& video = w.ads.RewardBasedVideo();
    AdSubscription a = video.Subscribe(AdEvent::Rewarded, [&](const AdEventArgs&) { rewarded = true; });
    AdSubscription b = video.Subscribe(AdEvent::Closed, [&](const AdEventArgs&) { closed = true; });
    video.Load("video");
    // The ad must report itself loaded before it can be shown, and the script line stands in for
    // that report.
    ASSERT_TRUE(w.Do("ad loaded")) << w.Error();
    video.Show();
    w.app.RunFrame();
    ASSERT_TRUE(w.ui.OverlayShowing());

    Tap(w, 1, Middle(gun->Rect()));
    EXPECT_EQ(clicks, 0) << "a finger on a button beneath the ad";
    EXPECT_FALSE(w.Do("press btn_Gun"));
    // The refusal has to name the covering overlay, which separates it from a button that is
    // missing or disabled.
    EXPECT_NE(w.Error().find("covered by 'AdOverlay'"), std::string::npos) << w.Error();
    EXPECT_TRUE(w.ui.BlocksTouch(Middle(gun->Rect()))) << "touch areas beneath get nothing either";
    ASSERT_TRUE(w.Do("expect-text lb_AdTitle Rewarded video")) << w.Error();
    ASSERT_TRUE(w.Do("expect-disabled btn_AdClose")) << w.Error();
    EXPECT_FALSE(w.Do("press btn_AdClose")) << "not before the video has played";

    // The close button is still disabled before this wait and enabled after it.
    ASSERT_TRUE(w.Do("wait 5.1")) << w.Error();
    EXPECT_TRUE(rewarded);
    ASSERT_TRUE(w.Do("expect-enabled btn_AdClose")) << w.Error();
    ASSERT_TRUE(w.Do("press btn_AdClose")) << w.Error();
    EXPECT_TRUE(closed);
    w.app.RunFrame();
    EXPECT_FALSE(w.ui.OverlayShowing());
    ASSERT_TRUE(w.Do("expect-hidden btn_AdClose")) << w.Error();
    Tap(w, 2, Middle(gun->Rect()));
    // Exactly one click: the tap made under the ad was dropped, not kept and delivered later.
    EXPECT_EQ(clicks, 1);
}

TEST(AdOverlay, TouchAreasGetTheFingersThatWidgetsAboveThemLeave)
{
    uitest::UiWorld w;
    Scene& scene = w.Load("Controls");
    w.app.RunFrame();
    TouchAreaWidget* stick = Bind<TouchAreaWidget>(scene, "Joystick");
    Button* fire = Bind<Button>(scene, "btn_Fire");
    ASSERT_NE(stick->Area(), nullptr);
    const TouchRect& area = stick->Area()->Rect();
    const CanvasRect laid = stick->Rect();
    // The touch area takes its rectangle from the widget's layout, so the two have to agree to the
    // last bit.
    EXPECT_EQ(glm::vec4(area.x, area.y, area.width, area.height), glm::vec4(laid.x, laid.y, laid.width, laid.height));

    const glm::vec2 onStick(laid.x + 60, laid.y + 60);
    w.input.InjectTouchBegan(1, onStick);
    w.app.RunFrame();
    EXPECT_TRUE(stick->Area()->HasFinger());
    w.input.InjectTouchEnded(1, onStick);
    // The lifted finger needs one frame to be reported as ended and another to be forgotten before
    // the next finger comes down.
    w.app.RunFrame();
    w.app.RunFrame();

    w.input.InjectTouchBegan(2, Middle(fire->Rect()));  // the button overlaps the stick
    w.app.RunFrame();
    EXPECT_TRUE(fire->IsHeld());
    EXPECT_FALSE(stick->Area()->HasFinger());
    w.input.InjectTouchEnded(2, Middle(fire->Rect()));
    w.app.RunFrame();

    ASSERT_TRUE(w.Do("drag Joystick 200 0")) << w.Error();
    w.Object("Joystick").SetActive(false);
    w.app.RunFrame();
    // Hiding the object has to reach the touch area as well, which otherwise would go on reading
    // fingers with no stick on screen.
    EXPECT_FALSE(stick->Area()->Enabled()) << "a hidden stick reads no touch";
}

TEST(AdOverlay, AFingerGoesByTheLayoutItsFrameShows)
{
    // A button over the stick that this frame's Update hides leaves the finger to the stick, and one
    // it shows takes it: the widgets and the touch areas decide on the same layout.
    uitest::UiWorld w;
    Scene& scene = w.Load("Controls");
    ShowInUpdate& toggle = w.Object("HUD").AddComponent<ShowInUpdate>();
    w.app.RunFrame();
    TouchAreaWidget* stick = Bind<TouchAreaWidget>(scene, "Joystick");
    Button* fire = Bind<Button>(scene, "btn_Fire");
    GameObject& fireObject = fire->Owner();
    toggle.target = &fireObject;
    // A point 40 units in from the button's left edge, which the next check confirms lies on the
    // stick too. Without that overlap neither case would test anything.
    const glm::vec2 overlap(fire->Rect().x + 40, Middle(fire->Rect()).y);
    ASSERT_TRUE(stick->Rect().Contains(overlap));

    struct Case {
        const char* what;
        bool shownBefore, shownInUpdate, stickHasFinger;
    };
    for (const Case c : {Case{"hidden in the touch's frame", true, false, true},
                         Case{"shown in the touch's frame", false, true, false}}) {
        fireObject.SetActive(c.shownBefore);
        // One frame in the starting state, so that the change made in Update is the only
        // difference when the touch arrives.
        w.app.RunFrame();
        toggle.show = c.shownInUpdate;
        w.input.InjectTouchBegan(7, overlap);
        w.app.RunFrame();
        EXPECT_EQ(stick->Area()->HasFinger(), c.stickHasFinger) << c.what;
        // Exactly one of the two holds the finger, never both and never neither.
        EXPECT_EQ(fire->IsHeld(), !c.stickHasFinger) << c.what;
        // Lifts the finger and lets the release pass, so that the second case begins with a free
        // stick and button.
        w.input.InjectTouchEnded(7, overlap);
        w.app.RunFrame();
        w.app.RunFrame();
    }
}

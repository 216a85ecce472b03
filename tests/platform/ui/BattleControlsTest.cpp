// The battle's controls group (the stick, the aiming pad, the fire and switch buttons) and the radar,
// driven as a player and a script drive them: fingers and the mouse through Input, `pad`, `drag` and
// `button` through the same queue.
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Image.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Radar.h"
#include "platform/ui/TouchAreaWidget.h"
#include "tests/platform/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace mg;

namespace {

glm::vec2 Middle(const CanvasRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// Loads the controls scene afresh for each test. One frame runs before the widgets are looked at,
// and the assertion makes sure that both have a touch area, so the tests can use Area() without
// checking it.
struct Controls : ::testing::Test {
    std::unique_ptr<uitest::UiWorld> world;
    TouchAreaWidget* stick = nullptr;
    TouchAreaWidget* pad = nullptr;

    void SetUp() override
    {
        world = std::make_unique<uitest::UiWorld>();
        Scene& scene = world->Load("BattleControls");
        world->app.RunFrame();
        stick = Bind<TouchAreaWidget>(scene, "Joystick");
        pad = Bind<TouchAreaWidget>(scene, "Touchpad");
        ASSERT_TRUE(stick->Area() && pad->Area());
    }
    uitest::UiWorld& W() { return *world; }
    // Runs one script line and tells whether it succeeded; the reason for a failure is then in the
    // world's Error().
    bool Do(std::string_view line) { return world->Do(line); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            world->app.RunFrame();
    }
};

}  // namespace

// A scripted hold stays in force until another line changes it, frame after frame and even with a
// real finger on the stick. This covers setting a hold, limiting its value, letting it go and
// losing it when the area is disabled.
TEST_F(Controls, PadHoldsPhaseAndValueUntilChanged)
{
    ASSERT_TRUE(Do("pad Joystick 0.5 -0.25 moved")) << W().Error();
    // Several frames without new input, because a finger that stopped moving would have turned
    // stationary by now.
    Frames(5);
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::Moved);
    EXPECT_EQ(stick->Area()->Value(), glm::vec2(0.5f, -0.25f));
    // The knob shows it: right and down by the stick's travel.
    const glm::vec2 knob = Middle(stick->KnobRect()) - Middle(stick->BaseRect());
    // The stick's y points up and the canvas y points down, so a value of -0.25 puts the knob a
    // quarter of the radius below the base's centre.
    EXPECT_NEAR(knob.x, 0.5f * stick->Area()->Radius(), 1e-3f);
    EXPECT_NEAR(knob.y, 0.25f * stick->Area()->Radius(), 1e-3f);

    // A finger landing on a held stick does not take it over.
    W().input.InjectTouchBegan(3, Middle(stick->Rect()));
    Frames(2);
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::Moved);
    W().input.InjectTouchEnded(3, Middle(stick->Rect()));

    ASSERT_TRUE(Do("pad Joystick 3 4 stationary")) << W().Error();
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::Stationary);
    // The value 3, 4 has length 5 and is scaled back to length 1, which keeps its direction: 0.6,
    // 0.8.
    EXPECT_EQ(stick->Area()->Value(), glm::vec2(0.6f, 0.8f)) << "kept within the stick's circle";
    ASSERT_TRUE(Do("pad Touchpad 2.5 0 moved")) << W().Error();
    EXPECT_EQ(pad->Area()->Value(), glm::vec2(2.5f, 0.0f)) << "a pad's speed has no circle";
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::Stationary) << "one area's hold leaves the other";

    ASSERT_TRUE(Do("pad Joystick 0.5 0.5 none")) << W().Error();
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::None);
    // The phase none wins over the numbers on the line: 0.5, 0.5 is dropped and the value reads
    // zero.
    EXPECT_EQ(stick->Area()->Value(), glm::vec2(0.0f));
    // Let go, the stick takes fingers again.
    W().input.InjectTouchBegan(4, Middle(stick->Rect()));
    Frames(1);
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::Began);

    // The stick switched off (a battle's end) drops a hold for good.
    ASSERT_TRUE(Do("pad Touchpad 1 0 moved")) << W().Error();
    pad->Area()->SetEnabled(false);
    // Nothing releases the hold by script here; disabling the area is what ends it.
    Frames(1);
    EXPECT_EQ(pad->Area()->Phase(), TouchPhase::None);
}

// Three pointers work at once, two touches and the mouse, and each control follows only its own.
// The steps walk through the phases frame by frame: began, moved, stationary, ended, none.
TEST_F(Controls, StickPadAndFireButtonUnderThreeThumbsAtOnce)
{
    Button* fire = Bind<Button>(*W().scenes.ActiveScene(), "btn_FireWeapon");
    int presses = 0, releases = 0;
    fire->AddOnPress([&](GameObject&) { ++presses; });
    fire->AddOnRelease([&](GameObject&) { ++releases; });

    // Both points are off centre on purpose: the stick's base can then be seen moving to the
    // thumb, and the pad's point keeps clear of its middle.
    const glm::vec2 thumb = Middle(stick->Rect()) + glm::vec2(-60, 40);
    const glm::vec2 aim = Middle(pad->Rect()) + glm::vec2(-100, -100);
    W().input.InjectTouchBegan(1, thumb);
    W().input.Inject({InputEvent::Type::MouseButtonDown, {}, 0, int(MouseButton::Left), aim});
    W().input.InjectTouchBegan(2, Middle(fire->Rect()));
    Frames(1);
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::Began);
    EXPECT_EQ(pad->Area()->Phase(), TouchPhase::Began);
    EXPECT_EQ(pad->Area()->Finger(), Input::kMousePointer) << "the mouse is the primary touch";
    EXPECT_EQ(presses, 1);
    // The base floats to where the thumb landed.
    EXPECT_EQ(Middle(stick->BaseRect()), thumb);

    W().input.InjectTouchMoved(1, thumb + glm::vec2(39, 0));
    InputEvent move{InputEvent::Type::MouseMove, {}, 0, 0, aim + glm::vec2(10, 0)};
    W().input.Inject(move);
    Frames(1);
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::Moved);
    EXPECT_NEAR(stick->Area()->Value().x, 0.5f, 1e-4f);  // half the 78-pixel travel
    EXPECT_EQ(pad->Area()->Phase(), TouchPhase::Moved);
    EXPECT_GT(pad->Area()->Value().x, 0);
    EXPECT_TRUE(fire->IsHeld());
    // A frame without any move event is what turns moved into stationary. The pad reports speed,
    // so its value falls back to zero as soon as the pointer rests.
    Frames(1);
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::Stationary);
    EXPECT_EQ(pad->Area()->Phase(), TouchPhase::Stationary);
    EXPECT_EQ(pad->Area()->Value(), glm::vec2(0.0f));

    W().input.InjectTouchEnded(2, Middle(fire->Rect()));
    Frames(1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::Stationary) << "lifting one thumb leaves the others";
    W().input.InjectTouchEnded(1, thumb);
    Frames(1);
    // Ended lasts for a single frame, so code that reacts to a release has to look at the area
    // every frame.
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::None);
    // With no thumb on it, the base returns to its resting place, 34 percent of the way across the
    // stick's rectangle.
    EXPECT_EQ(Middle(stick->BaseRect()).x, stick->Rect().x + stick->Rect().width * 0.34f) << "back at rest";
}

TEST_F(Controls, DragIsOneGestureAndButtonHoldsAVirtualButton)
{
    // A drag right beyond the stick's reach ends with the stick let go.
    ASSERT_TRUE(Do("drag Joystick 300 0")) << W().Error();
    // The script line plays the whole gesture, release included, before it returns, so no extra
    // frames are needed before these checks.
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::None);
    EXPECT_FALSE(stick->Area()->HasFinger());

    ASSERT_TRUE(Do("button Fire3 down")) << W().Error();
    EXPECT_TRUE(W().input.GetButton("Fire3"));
    // A virtual button stays down across frames until a line lets it up, and releasing one leaves
    // the others as they were.
    Frames(3);
    EXPECT_TRUE(W().input.GetButton("Fire3"));
    ASSERT_TRUE(Do("button SwitchCamera down")) << W().Error();
    EXPECT_TRUE(W().input.GetButton("SwitchCamera"));
    ASSERT_TRUE(Do("button Fire3 up")) << W().Error();
    EXPECT_FALSE(W().input.GetButton("Fire3"));
    EXPECT_TRUE(W().input.GetButton("SwitchCamera"));
}

// Each bad line has to fail, count as refused and name the offending word, so that the writer of a
// script can find the mistake.
TEST_F(Controls, BadLinesAreRefusedWithWhatIsWrong)
{
    struct Case {
        const char* line;
        const char* says;
    };
    for (const Case& c : {Case{"pad Stick 0 0 moved", "no touch area named 'Stick'"},
                          Case{"pad Joystick 0 0 sideways", "'sideways' is not a touch phase"},
                          Case{"pad Joystick left 0 moved", "'left' is not a number"},
                          Case{"pad Joystick 0 0", "wrong number of arguments"},
                          Case{"button Fire9 down", "no virtual button named 'Fire9'"},
                          Case{"button Fire3 pressed", "'pressed' is neither down nor up"},
                          Case{"axis Horizontal3 1", "no axis named 'Horizontal3'"},
                          Case{"key Spacebar down", "no key named 'Spacebar'"}}) {
        EXPECT_FALSE(Do(c.line)) << c.line;
        EXPECT_TRUE(W().driver.Refused()) << c.line;
        EXPECT_NE(W().Error().find(c.says), std::string::npos) << W().Error();
    }
    // The refused pad lines changed nothing: the stick is still without a touch.
    EXPECT_EQ(stick->Area()->Phase(), TouchPhase::None);
    EXPECT_TRUE(Do("key Left Shift down")) << "names with spaces: " << W().Error();
    // The stick is visible, so this expectation fails although the line is well formed. Refused()
    // tells the two kinds of failure apart.
    EXPECT_FALSE(Do("expect-hidden Joystick"));
    EXPECT_FALSE(W().driver.Refused()) << "a failed check is not bad input";
}

TEST_F(Controls, RadarPlacesMarksNorthUpAndHoldsFarOnesOnTheRim)
{
    Radar* radar = Bind<Radar>(*W().scenes.ActiveScene(), "m_objRadar");
    GameObject& tank = W().Object("Tank");
    const CanvasRect r = radar->Rect();
    const glm::vec2 centre = Middle(r);
    // Far marks are held relative to a circle of 84 percent of half the radar's width. The radar's
    // range in world units spans that radius, which gives the canvas units for each world unit.
    const float rim = r.width * 0.5f * 0.84f;
    const float perUnit = rim / radar->Range();
    // Without a centre there is nowhere to measure from.
    EXPECT_EQ(radar->MarkPoint({50, 0, 50}), centre);

    // The expected offsets put the tank at x 10, z 10: a mark at x 40 is 30 units east, one at z
    // 30 is 20 units north. Height plays no part, as the first mark's y of 3 shows, and north is
    // negative because canvas y points down. The mark 1010 units south is beyond the range and
    // stops 9 short of the rim.
    radar->SetCentre(&tank);
    struct Case {
        const char* what;
        glm::vec3 world;
        glm::vec2 expected;
    };
    for (const Case& c : {Case{"east is right", {40, 3, 10}, centre + glm::vec2(30 * perUnit, 0)},
                          Case{"north is up", {10, 0, 30}, centre + glm::vec2(0, -20 * perUnit)},
                          Case{"far south waits on the rim", {10, 0, -1000}, centre + glm::vec2(0, rim - 9)}}) {
        const glm::vec2 p = radar->MarkPoint(c.world);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.what;
    }
    // Turning the tank turns only its own arrow; the marks are where the world puts them.
    tank.GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(radar->MarkPoint({40, 0, 10}).x, centre.x + 30 * perUnit, 1e-3f);

    radar->SetMarks({{{40, 0, 10}, Radar::Side::Friend}, {{10, 0, 30}, Radar::Side::Enemy}});
    // Describe fills in the state that drawing works from, so the sprite for each side can be
    // checked without a picture.
    WidgetState state;
    radar->Describe(state);
    ASSERT_TRUE(state.marks);
    ASSERT_EQ(state.marks->size(), 2u);
    EXPECT_EQ((*state.marks)[0].sprite, "hud_radar_friend");
    EXPECT_EQ((*state.marks)[1].sprite, "hud_radar_enemy");

    W().scenes.ActiveScene()->Destroy(tank);
    // The frame lets the destruction take effect before the radar is asked for its centre again.
    Frames(1);
    EXPECT_EQ(radar->Centre(), nullptr) << "a destroyed centre reads as none";
}

// Needs a real GL context, since it saves screenshots and reads colours from them. It works at two
// resolutions of the same shape, so each canvas position has to be converted to pixels for the
// size in use.
TEST(ControlsPicture, DrawnAtBothSizesWithTheKnobFollowingTheStick)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    uitest::UiWorld w(std::filesystem::path(MG_BINARY_DIR) / "resources", true);
    ASSERT_TRUE(w.renderStack && w.renderStack->Rendering()) << "no offscreen GL context";
    Scene& scene = w.Load("BattleControls");
    Bind<Radar>(scene, "m_objRadar")->SetCentre(&w.Object("Tank"));
    Bind<Radar>(scene, "m_objRadar")
        ->SetMarks({{{30, 0, 40}, Radar::Side::Friend},
                    {{-20, 0, 70}, Radar::Side::Enemy},
                    {{10, 0, 900}, Radar::Side::Enemy}});
    TouchAreaWidget* stick = Bind<TouchAreaWidget>(scene, "Joystick");
    Canvas& canvas = w.renderStack->GetCanvas();
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(800, 450)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        ASSERT_TRUE(w.renderStack->GetScreen().SetResolution(size.x, size.y, false));
        // The size is part of the file name, so the second round does not overwrite the pictures
        // of the first.
        const auto shot = [&](const std::string& name) {
            const auto file =
                std::filesystem::path(MG_BINARY_DIR) /
                ("ui-controls-" + name + "-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
            EXPECT_TRUE(w.Do("screenshot " + file.string())) << w.Error();
            return LoadImageFile(file);
        };
        // Puts the knob back to rest, because the first round leaves the stick pushed to the
        // right.
        ASSERT_TRUE(w.Do("pad Joystick 0 0 none")) << w.Error();
        const glm::vec2 rest = canvas.CanvasToPixel(Middle(stick->KnobRect()));
        const auto idle = shot("idle");
        ASSERT_TRUE(w.Do("pad Joystick 1 0 moved")) << w.Error();
        const glm::vec2 pushed = canvas.CanvasToPixel(Middle(stick->KnobRect()));
        const auto moved = shot("pushed");
        ASSERT_TRUE(idle && moved);
        ASSERT_EQ(idle->width, size.x);
        const auto at = [](const Image& img, glm::vec2 p) { return glm::ivec4(img.At(int(p.x), int(p.y))); };
        // The knob's light cap (faded at rest, over a black frame) leaves its resting place and shows
        // up where the stick points.
        const auto light = [](glm::ivec4 c) { return c.r + c.g + c.b > 3 * 100; };
        // A pixel counts as light when its three channels add up to more than 300, about 100 each.
        EXPECT_TRUE(light(at(*idle, rest)));
        EXPECT_TRUE(light(at(*moved, pushed)));
        // The same pixel is compared in both pictures, which proves that the knob moved there and
        // that the spot was not simply light all along.
        EXPECT_NE(at(*idle, pushed), at(*moved, pushed));
        // The fire button is red in its middle.
        const glm::ivec4 fire =
            at(*idle, canvas.CanvasToPixel(Middle(w.Object("btn_FireWeapon").GetComponent<Button>()->Rect()) +
                                           glm::vec2(-40, -40)));
        EXPECT_GT(fire.r, fire.g + 60) << "red fire button";
    }
}

/*
 * Feeds hand-built SDL events to an Input and checks the keys, axes, buttons, touch areas and
 * focus state it reports back. The builder functions zero an SDL_Event and fill in a few fields;
 * Frame queues a list of events and then starts a frame, so the queries after it see the result.
 * Table-driven tests make a fresh Input for each row, so that nothing held in one row leaks into
 * the next. Once a touch blocker is set, new touches also wait for a CaptureTouches call after the
 * frame. The last test passes one Input's recorded events to a second and expects equal answers.
 */
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"
#include "platform/window/EventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mg;

namespace {

// Speeds in these tests are a frame's distance divided by this 0.02 s: 12 px in one frame is 600
// px/s.
constexpr float kStep = 1.0f / 50.0f;

// Only the keycode, the event type and the repeat flag are filled in. The scancode and the pressed
// state stay 0, so Input has to tell a press from a release by the type and find the key by its
// keycode.
SDL_Event Key(uint32_t type, SDL_Keycode sym, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Window 1280x720, so canvas pixels are window pixels.
SDL_Event Finger(uint32_t type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window, so x = 640 is sent as 0.5. A test
    // that resizes the window can't use these pixels and has to do its own division.
    e.tfinger.x = x / 1280.0f;
    e.tfinger.y = y / 720.0f;
    return e;
}

// The last argument is the mouse's id. Passing SDL_TOUCH_MOUSEID marks the event as one SDL made
// up from a touch.
SDL_Event MouseButtonEvent(uint32_t type, uint8_t button, int x, int y, uint32_t which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// The position and the relative movement are independent here. A test can report movement while
// the position stays at one point, as happens when the cursor is captured.
SDL_Event MouseMotion(int x, int y, int dx, int dy, uint32_t which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.which = which;
    return e;
}

// SDL axis values run from -32768 to 32767, and a stick's Y axis is positive downwards. The pad
// number is the id that a later removal event has to repeat.
SDL_Event StickAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int16_t value)
{
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<uint8_t>(axis);
    e.caxis.value = value;
    return e;
}

// The event's own state field stays 0 even for a press, so the type decides between down and up.
SDL_Event PadButton(uint32_t type, SDL_JoystickID pad, SDL_GameControllerButton button)
{
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<uint8_t>(button);
    return e;
}

// For a size change, data1 and data2 are the new width and height. Focus events leave both at 0.
SDL_Event WindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<uint8_t>(id);
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// Events in one list belong to the same frame and are queued in list order. An empty list is a
// frame in which nothing new happens, which is how the tests let a down or up edge run out. dt is
// the length of the frame and decides what speed a movement amounts to.
void Frame(Input& input, std::initializer_list<SDL_Event> events = {}, float dt = kStep)
{
    for (const SDL_Event& e : events)
        input.OnSdlEvent(e);
    input.BeginFrame(dt);
}

}  // namespace

TEST(InputKeys, EdgesLastOneFrameAndRepeatsAreIgnored)
{
    Input input;
    Frame(input, {Key(SDL_KEYDOWN, SDLK_SPACE)});
    EXPECT_TRUE(input.GetKeyDown("Space"));
    // Spelled in lower case on purpose: key names match whatever their case.
    EXPECT_TRUE(input.GetKey("space"));
    EXPECT_FALSE(input.GetKeyUp("Space"));

    // The system sends repeats while a key is held. Taking one for a new press would give a second
    // down edge, so the key has to stay held with no edge.
    Frame(input, {Key(SDL_KEYDOWN, SDLK_SPACE, true)});
    EXPECT_FALSE(input.GetKeyDown("Space"));
    EXPECT_TRUE(input.GetKey("Space"));

    Frame(input, {Key(SDL_KEYUP, SDLK_SPACE)});
    EXPECT_TRUE(input.GetKeyUp("Space"));
    EXPECT_FALSE(input.GetKey("Space"));
    // An up edge lasts a single frame, so one empty frame is enough to clear it.
    Frame(input);
    EXPECT_FALSE(input.GetKeyUp("Space"));

    // A press and release between two frames is still seen as pressed.
    Frame(input, {Key(SDL_KEYDOWN, SDLK_q), Key(SDL_KEYUP, SDLK_q)});
    EXPECT_TRUE(input.GetKeyDown("Q"));
    EXPECT_TRUE(input.GetKeyUp("Q"));
    EXPECT_FALSE(input.GetKey("Q"));
}

TEST(InputKeys, EventsTakeEffectOnlyAtTheNextFrame)
{
    Input input;
    input.OnSdlEvent(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    // The event is queued but not yet applied. State changes at BeginFrame, so code that asks
    // early and late in the same frame gets the same answer.
    EXPECT_FALSE(input.GetKey("Left Shift"));
    EXPECT_FALSE(input.GetButton("Fire3"));
    input.BeginFrame(kStep);
    EXPECT_TRUE(input.GetKey("Left Shift"));
    EXPECT_TRUE(input.GetButtonDown("Fire3"));
}

TEST(InputAxes, KeyboardAndControllerDriveTheNamedAxes)
{
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        const char* axis;
        float expected;
    };
    // Up is positive for both keys and sticks, so a stick's Y value is negated: -32767 reads as 1.
    // The row at 60 % fits a dead zone of 0.2 with the rest stretched over 0..1: (0.6 - 0.2) / 0.8
    // = 0.5. The value 5000 is about 0.15 of full travel and so reads 0. A key and a stick
    // together stay within 1, and between two pads the larger deflection wins, whatever its sign.
    const std::vector<Case> cases = {
        {"D", {Key(SDL_KEYDOWN, SDLK_d)}, "Horizontal", 1},
        {"A", {Key(SDL_KEYDOWN, SDLK_a)}, "Horizontal", -1},
        {"A and D cancel", {Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_d)}, "Horizontal", 0},
        {"W", {Key(SDL_KEYDOWN, SDLK_w)}, "Vertical", 1},
        {"S", {Key(SDL_KEYDOWN, SDLK_s)}, "Vertical", -1},
        {"Right arrow", {Key(SDL_KEYDOWN, SDLK_RIGHT)}, "Horizontal2", 1},
        {"Up arrow", {Key(SDL_KEYDOWN, SDLK_UP)}, "Vertical2", 1},
        {"Up arrow leaves Vertical", {Key(SDL_KEYDOWN, SDLK_UP)}, "Vertical", 0},
        {"left stick right", {StickAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767)}, "Horizontal", 1},
        {"left stick pushed up", {StickAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -32767)}, "Vertical", 1},
        {"stick inside dead zone", {StickAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 5000)}, "Horizontal", 0},
        {"stick at 60 %",
         {StickAxis(3, SDL_CONTROLLER_AXIS_LEFTX, static_cast<int16_t>(0.6f * 32767))},
         "Horizontal",
         0.5f},
        {"right stick left", {StickAxis(3, SDL_CONTROLLER_AXIS_RIGHTX, -32768)}, "Horizontal2", -1},
        {"key and stick clamp",
         {Key(SDL_KEYDOWN, SDLK_d), StickAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767)},
         "Horizontal",
         1},
        {"largest of two pads",
         {StickAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 4000), StickAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -32767)},
         "Horizontal",
         -1},
    };
    for (const Case& c : cases) {
        Input input;
        for (const SDL_Event& e : c.events)
            input.OnSdlEvent(e);
        input.BeginFrame(kStep);
        // The tolerance covers the cast to int16_t: 0.6 of 32767 is cut to 19660, slightly under
        // 60 %.
        EXPECT_NEAR(input.GetAxis(c.axis), c.expected, 1e-3f) << c.what;
    }
}

TEST(InputAxes, ReleasingAndUnpluggingReturnToZero)
{
    Input input;
    Frame(input, {Key(SDL_KEYDOWN, SDLK_d), StickAxis(4, SDL_CONTROLLER_AXIS_LEFTY, 32767)});
    EXPECT_EQ(input.GetAxis("Vertical"), -1);
    // A pad that is unplugged with its stick pushed sends no event that centres it, so the removal
    // itself has to clear its values. The id 4 is the one used for the stick event above.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 4;
    Frame(input, {Key(SDL_KEYUP, SDLK_d), removed});
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
    EXPECT_EQ(input.GetAxis("Vertical"), 0);
}

TEST(InputAxes, HeldValuesOverrideDevicesUntilReleased)
{
    Input input;
    // The A key below would give -1 on its own. The held 0.25 replaces the device value and isn't
    // added to it.
    input.HoldAxis("Horizontal", 0.25f);
    input.HoldAxis("Vertical", 7.0f);
    Frame(input, {Key(SDL_KEYDOWN, SDLK_a)});
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.25f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);  // clamped
    // Keys are still tracked under a held axis, so after the release the next frame shows the A
    // key again without a new press.
    input.ReleaseAxis("Horizontal");
    Frame(input);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);  // the key still held
}

TEST(InputAxes, UnknownNamesReadZeroAndWarnOnce)
{
    std::vector<std::string> lines;
    // The sink gets a string_view, so each line is copied into a string that outlives the
    // callback. The vector is declared before the sink and so is destroyed after it.
    ScopedLogSink sink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Input input;
    Frame(input);
    EXPECT_EQ(input.GetAxis("Horizontal3"), 0);
    EXPECT_EQ(input.GetAxis("Horizontal3"), 0);
    EXPECT_FALSE(input.GetButton("Fire9"));
    // One line for Horizontal3, although it was read twice, and one for Fire9. This is an ASSERT
    // because the next line indexes the vector.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Horizontal3"), std::string::npos);
}

TEST(InputAxes, CapturedMouseAimsBySpeedInWindowPixels)
{
    Input input;
    Frame(input, {MouseMotion(100, 100, 10, -4)});
    EXPECT_EQ(input.GetAxis("Horizontal2"), 0);  // a free cursor does not aim
    input.SetCursorCaptured(true);
    input.SetMouseAxisScale(0.5f);
    // Two motions in one frame add up: 10 + 2 = 12 px across, and -4 + 0 = -4 px vertically.
    Frame(input, {MouseMotion(100, 100, 10, -4), MouseMotion(100, 100, 2, 0)});
    EXPECT_FLOAT_EQ(input.MouseDelta().x, 12.0f);
    // 12 px in 0.02 s is 600 px/s, and with the scale of 0.5 the axis reads 300. Unlike keys and
    // sticks, the mouse isn't clamped to 1, or fast turns would be cut short.
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal2"), 12 / kStep * 0.5f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical2"), 4 / kStep * 0.5f);  // moving up aims up
    // A mouse at rest sends no event, so the aim has to fall back to zero by itself in a frame
    // without motion.
    Frame(input);
    EXPECT_EQ(input.GetAxis("Horizontal2"), 0);

    // The same hand movement spread over two frames at twice the rate turns the aim as far.
    Frame(input, {MouseMotion(100, 100, 6, 0)}, kStep / 2);
    // Axis times frame time is the angle turned. Here 6 px in 0.01 s reads 300, and 300 * 0.01 =
    // 3. The second half adds another 3, which makes the 6 that 12 px give in one full frame.
    const float half = input.GetAxis("Horizontal2") * kStep / 2;
    Frame(input, {MouseMotion(100, 100, 6, 0)}, kStep / 2);
    EXPECT_FLOAT_EQ(half + input.GetAxis("Horizontal2") * kStep / 2, 12 * 0.5f);

    // A half-size window: a pixel of the mouse is two canvas pixels, and aims as one.
    input.OnSdlEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360));
    // On a 640 px wide window, 12 window pixels are 24 canvas pixels. The expected value still
    // uses 12, so resizing the window doesn't change how fast the mouse aims.
    Frame(input, {MouseMotion(100, 100, 12, 0)});
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal2"), 12 / kStep * 0.5f);

    // By default a pixel is 0.0075 of an axis-second: 0.1 x 20 degrees a second at 1 turns 0.15 degrees.
    EXPECT_NEAR(Input().MouseAxisScale() * 0.1f * 20.0f, 0.15f, 1e-6f);
}

TEST(InputTouches, APressRightAfterAReleaseWaitsAFrameInsteadOfBeingLost)
{
    Input input;
    // The area covers the whole canvas, so both press positions fall inside it and a missed touch
    // can't be put down to its place.
    const TouchArea& stick = input.AddTouchArea("Joystick", TouchArea::Kind::Joystick, {0, 0, 1280, 720});
    const auto down = [](int x) { return MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, 360); };
    const auto up = [](int x) { return MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, 360); };
    Frame(input, {down(100)});
    ASSERT_EQ(stick.Phase(), TouchPhase::Began);
    // Let go at one place and pressed at another within one frame, then released a while later.
    Frame(input, {up(100), down(900)});
    // A touch area reports one phase a frame, so Ended and the next Began can't share one. The old
    // touch ends now and the new press is kept for the following frame. If it were dropped, the
    // player would hold a stick that doesn't react.
    EXPECT_EQ(stick.Phase(), TouchPhase::Ended);
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left)) << "the new press waits with its button edge";
    Frame(input);
    EXPECT_EQ(stick.Phase(), TouchPhase::Began);
    // The postponed press keeps its own position: the stick starts from 900, not from the first
    // touch at 100.
    EXPECT_EQ(stick.StartPosition().x, 900);
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    Frame(input);
    EXPECT_EQ(stick.Phase(), TouchPhase::Stationary);
    Frame(input, {up(900)});
    EXPECT_EQ(stick.Phase(), TouchPhase::Ended);

    // Two taps in one frame: both are seen, one after the other.
    Frame(input);
    Frame(input, {down(300), up(300), down(300), up(300)});
    // Counts the frames that report Began. With one phase a frame, two taps need four frames:
    // Began, Ended, Began, Ended. The first is checked here and the loop runs five more, which
    // also shows that no third Began follows.
    int began = stick.Phase() == TouchPhase::Began;
    for (int i = 0; i < 5; ++i) {
        Frame(input);
        began += stick.Phase() == TouchPhase::Began;
    }
    EXPECT_EQ(began, 2);
}

TEST(InputAxes, MouseLookLetsGoOnEscapeAndFocusLossAndAClickTakesItBack)
{
    Input input;
    bool onWidget = false;
    // The blocker reads onWidget by reference, so the test can move the widget under the cursor
    // and away again without setting a new blocker.
    input.SetTouchBlocker([&](glm::vec2) { return onWidget; });
    // Mouse look takes the cursor at once, before a frame has run.
    input.SetMouseLook(true);
    EXPECT_TRUE(input.CursorCaptured());
    const SDL_Event leftDown = MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 360);
    const SDL_Event leftUp = MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 640, 360);

    Frame(input, {leftDown});
    EXPECT_TRUE(input.GetButton("Fire3")) << "a click while aiming fires";
    Frame(input, {leftUp});

    // Escape frees the cursor but leaves mouse look switched on. That is why a later click can
    // take the cursor back without another SetMouseLook call.
    Frame(input, {Key(SDL_KEYDOWN, SDLK_ESCAPE)});
    EXPECT_FALSE(input.CursorCaptured());
    EXPECT_TRUE(input.GetKeyDown("Escape")) << "Escape still reaches the game";
    onWidget = true;  // a click on a button keeps the cursor free, and is the button's
    // The blocker claims this press, so it must neither capture the cursor nor fire. The plain
    // mouse button edge is still reported.
    Frame(input, {Key(SDL_KEYUP, SDLK_ESCAPE), leftDown});
    EXPECT_FALSE(input.CursorCaptured());
    EXPECT_FALSE(input.GetButton("Fire3"));
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    Frame(input, {leftUp});

    onWidget = false;
    // A press on a movement stick is the stick's: the cursor stays free and drives it.
    input.AddTouchArea("Joystick", TouchArea::Kind::Joystick, {0, 300, 400, 420});
    // The point 200, 500 lies inside the stick's area, which spans x 0..400 and y 300..720. The
    // later clicks at 640, 360 are outside it.
    Frame(input, {MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 500)});
    input.CaptureTouches();  // as the widget kit does once it has laid out
    EXPECT_FALSE(input.CursorCaptured());
    EXPECT_NE(input.GetTouchPhase("Joystick"), TouchPhase::None);
    // The release and the empty frame after it bring the stick back to rest, so that the next
    // click starts from a clean state.
    Frame(input, {MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 500)});
    Frame(input);
    // Covers the whole canvas, so the next click lands on it. A press on a touchpad doesn't keep
    // the cursor free as one on a joystick does.
    input.AddTouchArea("Touchpad", TouchArea::Kind::Touchpad, {0, 0, 1280, 720});
    // This click does nothing but capture the cursor. It gives no Fire3, no mouse button edge and
    // no touch.
    Frame(input, {leftDown});
    EXPECT_TRUE(input.CursorCaptured());
    EXPECT_FALSE(input.GetButton("Fire3")) << "the click that takes the cursor back does not fire";
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::None);
    // The button is still down in this frame. The swallowed press must not turn into fire one
    // frame late; that takes a release and a new press.
    Frame(input);
    EXPECT_FALSE(input.GetButton("Fire3"));
    Frame(input, {leftUp});
    Frame(input, {leftDown});
    EXPECT_TRUE(input.GetButton("Fire3"));

    Frame(input, {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(input.CursorCaptured());
    Frame(input, {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_FALSE(input.CursorCaptured()) << "focus alone does not take the mouse";

    // With mouse look off, a click in the same place leaves the cursor free.
    input.SetMouseLook(false);
    Frame(input, {leftDown});
    EXPECT_FALSE(input.CursorCaptured());
}

TEST(InputButtons, Fire3FromEveryDevice)
{
    struct Case {
        const char* what;
        SDL_Event press, release;
    };
    // The trigger is an analogue axis that has to act as a button: 30000 counts as pressed and
    // 1000 as released. The rows don't fix where between the two it switches.
    const std::vector<Case> cases = {
        {"left shift", Key(SDL_KEYDOWN, SDLK_LSHIFT), Key(SDL_KEYUP, SDLK_LSHIFT)},
        {"middle mouse", MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 5),
         MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 5, 5)},
        {"pad X", PadButton(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_X),
         PadButton(SDL_CONTROLLERBUTTONUP, 0, SDL_CONTROLLER_BUTTON_X)},
        {"right trigger", StickAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000),
         StickAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1000)},
    };
    // Each source goes through a press, a frame of holding and a release. The middle frame shows
    // that the down edge ends while the button stays held.
    for (const Case& c : cases) {
        Input input;
        Frame(input, {c.press});
        EXPECT_TRUE(input.GetButton("Fire3")) << c.what;
        EXPECT_TRUE(input.GetButtonDown("Fire3")) << c.what;
        Frame(input);
        EXPECT_TRUE(input.GetButton("Fire3")) << c.what;
        EXPECT_FALSE(input.GetButtonDown("Fire3")) << c.what;
        Frame(input, {c.release});
        EXPECT_FALSE(input.GetButton("Fire3")) << c.what;
        EXPECT_TRUE(input.GetButtonUp("Fire3")) << c.what;
        EXPECT_FALSE(input.GetButton("Fire1")) << c.what;
    }
}

TEST(InputButtons, ControllerSwitchesWeaponAndViewAndTheCapturedRightButtonViews)
{
    struct Case {
        const char* button;
        SDL_Event press;
        bool captured;
    };
    // The captured flag matters for the mouse row: the right button switches the view only while
    // the cursor is captured. The pad rows work with a free cursor.
    for (const Case& c :
         {Case{"SwitchWeapon", PadButton(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_Y), false},
          Case{"SwitchCamera", PadButton(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_RIGHTSTICK), false},
          Case{"SwitchCamera", MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), true}}) {
        Input input;
        input.SetCursorCaptured(c.captured);
        Frame(input, {c.press});
        EXPECT_TRUE(input.GetButtonDown(c.button)) << c.button;
    }
    // The same right-button press as in the table, now with a free cursor, so the capture is the
    // only difference between the two results.
    Input input;
    Frame(input, {MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5)});
    EXPECT_FALSE(input.GetButton("SwitchCamera")) << "a free cursor's right button is not the scope";
}

TEST(InputButtons, TwoSourcesHeldReleaseOnlyWhenBothLetGo)
{
    Input input;
    // Shift and the pad's X button both feed Fire3. The button counts as held while either is
    // down, and its up edge comes when the last one lets go.
    Frame(input, {Key(SDL_KEYDOWN, SDLK_LSHIFT), PadButton(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_X)});
    Frame(input, {Key(SDL_KEYUP, SDLK_LSHIFT)});
    EXPECT_TRUE(input.GetButton("Fire3"));
    EXPECT_FALSE(input.GetButtonUp("Fire3"));
    Frame(input, {PadButton(SDL_CONTROLLERBUTTONUP, 0, SDL_CONTROLLER_BUTTON_X)});
    EXPECT_TRUE(input.GetButtonUp("Fire3"));
}

// --- Touch areas ---------------------------------------------------------------------------------

TEST(InputTouch, TouchpadPhasesAndSpeed)
{
    Input input;
    // The rectangle is x, y, width, height, so this is the right half of the canvas.
    input.AddTouchArea("Touchpad", TouchArea::Kind::Touchpad, {640, 0, 640, 720});
    Frame(input);
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::None);

    Frame(input, {Finger(SDL_FINGERDOWN, 7, 900, 400)});
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::Began);
    // A new touch hasn't moved yet, so its speed is zero wherever it lands.
    EXPECT_EQ(input.GetTouchValue("Touchpad"), glm::vec2(0.0f));

    Frame(input);
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouchValue("Touchpad"), glm::vec2(0.0f));

    // 12 px right and 6 px up in one 1/50 s frame: 600 px/s and 300 px/s.
    Frame(input, {Finger(SDL_FINGERMOTION, 7, 905, 397), Finger(SDL_FINGERMOTION, 7, 912, 394)});
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::Moved);
    // A value of 1 stands for 600 px/s, so 12 px in 0.02 s give 1.0 and 6 px give 0.5. Y is
    // flipped: the finger moves to a smaller y and the value is positive.
    EXPECT_NEAR(input.GetTouchValue("Touchpad").x, 1.0f, 1e-4f);
    EXPECT_NEAR(input.GetTouchValue("Touchpad").y, 0.5f, 1e-4f);

    // Leaving the area does not let go; a finger keeps its control until lifted.
    Frame(input, {Finger(SDL_FINGERMOTION, 7, 300, 394)});
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::Moved);
    // The finger went from 912 to 300, far left of the area's edge at 640. The negative value
    // shows that it still drives the pad from outside.
    EXPECT_LT(input.GetTouchValue("Touchpad").x, 0.0f);

    Frame(input, {Finger(SDL_FINGERUP, 7, 300, 394)});
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::Ended);
    EXPECT_EQ(input.GetTouchValue("Touchpad"), glm::vec2(0.0f));
    Frame(input);
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::None);
    EXPECT_TRUE(input.Touches().empty());
}

// A joystick reports how far the finger is from where it landed, while a touchpad reports speed.
// That is why the value here survives a frame without motion.
TEST(InputTouch, JoystickValueIsOffsetClampedToRadius)
{
    struct Case {
        glm::vec2 to;
        glm::vec2 expected;
    };
    // Offsets are taken from the landing point 100, 500, not from the middle of the area, and
    // divided by the radius of 100. In the last row the offset is 300, 400 with length 500, so the
    // value has length 1 and direction 0.6, -0.8. Y is flipped so that up is positive.
    const std::vector<Case> cases = {
        {{150, 500}, {0.5f, 0}},      // half the radius right
        {{100, 400}, {0, 1}},         // a radius up: full forward
        {{100, 800}, {0, -1}},        // far past the rim downwards
        {{400, 900}, {0.6f, -0.8f}},  // beyond the rim keeps its direction
    };
    for (const Case& c : cases) {
        Input input;
        TouchArea& stick = input.AddTouchArea("Joystick", TouchArea::Kind::Joystick, {0, 300, 400, 420});
        stick.SetRadius(100);
        Frame(input, {Finger(SDL_FINGERDOWN, 1, 100, 500)});
        Frame(input, {Finger(SDL_FINGERMOTION, 1, c.to.x, c.to.y)});
        EXPECT_EQ(stick.Phase(), TouchPhase::Moved);
        EXPECT_NEAR(stick.Value().x, c.expected.x, 1e-4f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(stick.Value().y, c.expected.y, 1e-4f) << c.to.x << "," << c.to.y;
        Frame(input);
        EXPECT_EQ(stick.Phase(), TouchPhase::Stationary);
        EXPECT_NEAR(stick.Value().x, c.expected.x, 1e-4f);  // a held stick keeps driving
    }
}

TEST(InputTouch, TwoFingersTwoAreasAndFingersThatStartOutside)
{
    Input input;
    input.AddTouchArea("Joystick", TouchArea::Kind::Joystick, {0, 0, 640, 720});
    input.AddTouchArea("Touchpad", TouchArea::Kind::Touchpad, {640, 0, 640, 720});
    // Each finger lands in a different half, and each area takes the one that started inside it.
    Frame(input, {Finger(SDL_FINGERDOWN, 1, 100, 100), Finger(SDL_FINGERDOWN, 2, 1000, 100)});
    EXPECT_EQ(input.FindTouchArea("Joystick")->Finger(), 1);
    EXPECT_EQ(input.FindTouchArea("Touchpad")->Finger(), 2);
    EXPECT_EQ(input.Touches().size(), 2u);

    // The first finger slides onto the pad: the stick keeps it, the pad keeps its own.
    Frame(input, {Finger(SDL_FINGERMOTION, 1, 900, 100)});
    EXPECT_EQ(input.FindTouchArea("Joystick")->Phase(), TouchPhase::Moved);
    EXPECT_EQ(input.FindTouchArea("Touchpad")->Phase(), TouchPhase::Stationary);

    // Lift the pad's finger; a third finger already down elsewhere never takes over.
    Frame(input, {Finger(SDL_FINGERUP, 2, 1000, 100)});
    Frame(input);
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::None);
    // Finger 1 is now over the touchpad's area and the pad is free, yet the pad stays at None. An
    // area takes a finger when it goes down inside it, not when it slides in.
    Frame(input, {Finger(SDL_FINGERMOTION, 1, 950, 120)});
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::None);
}

TEST(InputTouch, TapWithinOneFrameBeginsThenEnds)
{
    Input input;
    input.AddTouchArea("Touchpad", TouchArea::Kind::Touchpad, {0, 0, 1280, 720});
    // Down and up arrive before the same BeginFrame. Began is reported first and Ended is put off
    // to the next frame; otherwise code that polls once a frame would miss the tap.
    Frame(input, {Finger(SDL_FINGERDOWN, 3, 10, 10), Finger(SDL_FINGERUP, 3, 10, 10)});
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::Began);
    Frame(input);
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::Ended);
    Frame(input);
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::None);
}

TEST(InputTouch, DisabledAreaAndBlockerIgnoreTouches)
{
    Input input;
    TouchArea& stick = input.AddTouchArea("Joystick", TouchArea::Kind::Joystick, {0, 0, 640, 720});
    Frame(input, {Finger(SDL_FINGERDOWN, 1, 100, 100)});
    Frame(input, {Finger(SDL_FINGERMOTION, 1, 150, 100)});
    // Makes sure the stick really has a value, so that the zero below is due to disabling it.
    ASSERT_GT(stick.Value().x, 0);
    // Disabling drops the touch at once, without waiting for a frame.
    stick.SetEnabled(false);
    EXPECT_EQ(stick.Phase(), TouchPhase::None);
    EXPECT_EQ(stick.Value(), glm::vec2(0.0f));
    // Neither the old finger, still moving, nor a new one going down inside the area may wake a
    // disabled stick.
    Frame(input, {Finger(SDL_FINGERMOTION, 1, 200, 100)});
    EXPECT_EQ(stick.Phase(), TouchPhase::None);
    Frame(input, {Finger(SDL_FINGERDOWN, 2, 100, 100)});
    EXPECT_EQ(stick.Phase(), TouchPhase::None);

    // Fingers 1 and 2 were never lifted, but being enabled again doesn't make the stick pick them
    // up. Finger 6 is the one it takes in the end.
    stick.SetEnabled(true);
    input.SetTouchBlocker([](glm::vec2 p) { return p.y < 50; });  // a button bar along the top
    Frame(input, {Finger(SDL_FINGERDOWN, 5, 100, 20)});
    input.CaptureTouches();
    EXPECT_EQ(stick.Phase(), TouchPhase::None);
    // At y = 200 this touch is clear of the blocked strip above 50. It still waits: with a blocker
    // set, areas take new touches in CaptureTouches, once the blocker can give a current answer.
    Frame(input, {Finger(SDL_FINGERDOWN, 6, 100, 200)});
    EXPECT_EQ(stick.Phase(), TouchPhase::None) << "the blocker's owner has not laid out yet";
    input.CaptureTouches();
    EXPECT_EQ(stick.Phase(), TouchPhase::Began);
    EXPECT_EQ(stick.Finger(), 6);
}

TEST(InputTouch, LeftMouseDrivesAreasOnDesktopUnlessCaptured)
{
    Input input;
    input.AddTouchArea("Touchpad", TouchArea::Kind::Touchpad, {0, 0, 1280, 720});
    Frame(input, {MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 300)});
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::Began);
    EXPECT_TRUE(input.Touches().empty());  // the mouse is not a finger
    Frame(input, {MouseMotion(506, 300, 6, 0)});
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::Moved);
    // 6 px in 0.02 s is 300 px/s, half of the 600 px/s that count as 1, so about 0.5.
    EXPECT_NEAR(input.GetTouchValue("Touchpad").x, 6 / kStep / 600, 1e-4f);
    Frame(input, {MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 506, 300)});
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::Ended);

    // Mouse events SDL makes up from touches would count the finger twice.
    Frame(input, {MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 300, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::None);
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));

    // With the cursor captured, a click has no meaningful position on the canvas. It goes to the
    // mouse button and not to the area beneath.
    input.SetCursorCaptured(true);
    Frame(input, {MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 300)});
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.GetTouchPhase("Touchpad"), TouchPhase::None);
}

TEST(InputTouch, WindowPositionsMapOntoTheCanvas)
{
    Input input;
    input.AddTouchArea("Joystick", TouchArea::Kind::Joystick, {0, 360, 100, 100});
    // 1920x1440 is taller than 16:9: the canvas is scaled by 1.5 and letterboxed 180 px top and bottom.
    input.OnSdlEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1440));
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 1;
    // Normalised by hand, since Finger assumes a 1280x720 window. Window pixel 75, 780 maps to
    // canvas 75 / 1.5 = 50 and (780 - 180) / 1.5 = 400. Without the mapping it would miss the
    // area, which ends at y = 460.
    down.tfinger.x = 75.0f / 1920.0f;
    down.tfinger.y = (180.0f + 1.5f * 400.0f) / 1440.0f;
    Frame(input, {down, MouseMotion(960, 720, 3, 0)});
    EXPECT_EQ(input.GetTouchPhase("Joystick"), TouchPhase::Began);
    EXPECT_NEAR(input.FindTouchArea("Joystick")->StartPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(input.FindTouchArea("Joystick")->StartPosition().y, 400.0f, 1e-3f);
    // The window's centre is the canvas's centre: 960 / 1.5 = 640 and (720 - 180) / 1.5 = 360.
    EXPECT_NEAR(input.MousePosition().x, 640.0f, 1e-3f);
    EXPECT_NEAR(input.MousePosition().y, 360.0f, 1e-3f);
    // Movement is scaled but not shifted by the letterbox: 3 / 1.5 = 2.
    EXPECT_NEAR(input.MouseDelta().x, 2.0f, 1e-3f);
}

TEST(InputTouch, FrameSystemMeasuresInRealTimeAndDropsASceneAreas)
{
    Input input;
    Time time;
    // With a scale of 0, game time stands still. A touch speed worked out from it would have no
    // frame length to divide by, so the system has to use real time.
    time.SetTimeScale(0);  // the pause menu
    EventPump pump;
    InputFrameSystem system(input, time, pump);
    Scene lobby("Lobby");
    // The scope ties this area to the lobby. The joystick below has none and so outlives the
    // scene.
    input.AddTouchArea("Touchpad", TouchArea::Kind::Touchpad, {0, 0, 1280, 720}).SetScope(&lobby);
    input.AddTouchArea("Joystick", TouchArea::Kind::Joystick, {0, 0, 10, 10});

    input.OnSdlEvent(Finger(SDL_FINGERDOWN, 1, 600, 300));
    // Time has to advance before the system runs, as the system takes the frame's length from it.
    // 12 px in 0.02 s then give 600 px/s, a value of 1.
    time.BeginFrame(0.02);
    system.Run(FramePhase::Input);
    input.OnSdlEvent(Finger(SDL_FINGERMOTION, 1, 612, 300));
    time.BeginFrame(0.02);
    system.Run(FramePhase::Input);
    EXPECT_NEAR(input.GetTouchValue("Touchpad").x, 1.0f, 1e-4f);

    system.OnSceneUnloading(lobby);
    EXPECT_EQ(input.FindTouchArea("Touchpad"), nullptr);
    EXPECT_NE(input.FindTouchArea("Joystick"), nullptr);
}

// --- Focus and replay ----------------------------------------------------------------------------

TEST(InputFocus, LosingFocusNotifiesAndLetsGoOfEverything)
{
    Input input;
    input.AddTouchArea("Joystick", TouchArea::Kind::Joystick, {0, 0, 640, 720});
    std::vector<bool> seen;
    const int handle = input.AddFocusListener([&](bool focused) { seen.push_back(focused); });
    Frame(input, {Key(SDL_KEYDOWN, SDLK_w), Finger(SDL_FINGERDOWN, 1, 100, 100),
                  PadButton(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_X)});
    ASSERT_EQ(input.GetAxis("Vertical"), 1);

    // Sent twice to show that listeners hear of a change, not of each event: a single false is
    // recorded.
    Frame(input, {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(input.HasFocus());
    EXPECT_EQ(seen, std::vector<bool>{false});
    // Nobody sends key-up events to a window without focus, so Input has to let go of everything
    // itself. It does so as a normal release, with an up edge for W and Ended for the stick, so
    // game code can finish what it began.
    EXPECT_TRUE(input.GetKeyUp("W"));
    EXPECT_EQ(input.GetAxis("Vertical"), 0);
    EXPECT_FALSE(input.GetButton("Fire3"));
    EXPECT_EQ(input.GetTouchPhase("Joystick"), TouchPhase::Ended);

    Frame(input, {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_TRUE(input.HasFocus());
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(input.GetTouchPhase("Joystick"), TouchPhase::None);

    input.RemoveFocusListener(handle);
    // Focus changes again here, but the listener is gone, so the count stays at the two calls from
    // before.
    input.InjectFocus(false);
    Frame(input);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(InputReplay, RecordedFrameEventsRebuildTheSameState)
{
    Input live, replay;
    live.AddTouchArea("Touchpad", TouchArea::Kind::Touchpad, {0, 0, 1280, 720});
    // Both sides need the same area, because the replay passes on events and not the setup.
    replay.AddTouchArea("Touchpad", TouchArea::Kind::Touchpad, {0, 0, 1280, 720});
    const std::vector<std::vector<SDL_Event>> frames = {
        {Key(SDL_KEYDOWN, SDLK_d), Finger(SDL_FINGERDOWN, 4, 640, 360)},
        {Finger(SDL_FINGERMOTION, 4, 650, 350), StickAxis(0, SDL_CONTROLLER_AXIS_RIGHTY, -32767)},
        {Key(SDL_KEYUP, SDLK_d)},
    };
    for (const auto& events : frames) {
        for (const SDL_Event& e : events)
            live.OnSdlEvent(e);
        live.BeginFrame(kStep);
        // FrameEvents is read after BeginFrame, when the frame's events are settled. The replay
        // must then run with the same dt, since touch speed depends on it. The values can be
        // compared exactly because both sides do the same sums.
        for (const InputEvent& e : live.FrameEvents())
            replay.Inject(e);
        replay.BeginFrame(kStep);
        EXPECT_EQ(replay.GetAxis("Horizontal"), live.GetAxis("Horizontal"));
        EXPECT_EQ(replay.GetAxis("Vertical2"), live.GetAxis("Vertical2"));
        EXPECT_EQ(replay.GetKeyUp("D"), live.GetKeyUp("D"));
        EXPECT_EQ(replay.GetTouchPhase("Touchpad"), live.GetTouchPhase("Touchpad"));
        EXPECT_EQ(replay.GetTouchValue("Touchpad"), live.GetTouchValue("Touchpad"));
    }
    // Guards against two idle inputs agreeing on zero: the stick pushed up in the second frame is
    // still held at the end.
    EXPECT_EQ(replay.GetAxis("Vertical2"), 1);
}

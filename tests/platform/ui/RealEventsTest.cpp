// SDL events pushed onto SDL's own queue (the offscreen video driver) reach the widgets through the
// window's event pump and Input, as a player's would. Nothing here injects: every event is one SDL
// could have delivered from a mouse, a touch screen, a keyboard, an input method or a controller.
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"
#include "platform/window/Window.h"
#include "tests/platform/ui/UiWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

using namespace mg;

namespace {

SDL_Event Click(uint32_t type, uint8_t button, glm::vec2 p)
{
    // Value-initialised, so the fields not set here, such as the window id and the click count,
    // are zero.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    // SDL carries the direction twice, in the type and in the state, and the two have to agree.
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = int(p.x);
    e.button.y = int(p.y);
    return e;
}

SDL_Event MouseMotion(glm::vec2 p)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(p.x);
    e.motion.y = int(p.y);
    return e;
}

// The window is 1280x720, so window pixels are canvas pixels.
SDL_Event Finger(uint32_t type, glm::vec2 p)
{
    // SDL gives finger positions as fractions of the window, not pixels: (640, 360) becomes (0.5,
    // 0.5).
    SDL_Event e{};
    e.type = type;
    // Down and up share one finger id, which is what makes them one touch.
    e.tfinger.fingerId = 3;
    e.tfinger.x = p.x / 1280.0f;
    e.tfinger.y = p.y / 720.0f;
    return e;
}

SDL_Event Key(uint32_t type, SDL_Keycode sym, uint16_t mod = KMOD_NONE, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    // Looked up through SDL's current keyboard layout, so that the physical key and the key code
    // describe the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event Wheel(glm::vec2 p, float notches)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The whole and the precise amounts are both filled in. The cast cuts towards zero, so half a
    // notch would give y 0 and preciseY 0.5; the tests here pass whole notches.
    e.wheel.y = int(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = int(p.x);
    e.wheel.mouseY = int(p.y);
    return e;
}

SDL_Event Text(uint32_t type, const char* utf8)
{
    SDL_Event e{};
    e.type = type;
    // Typed and composing text live in different members of the event union, chosen by the type.
    char* out = type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
    // Copies at most 31 bytes, so the last byte of the zeroed buffer stays as the terminator. The
    // limit counts bytes, not characters: a Hangul syllable takes three.
    std::strncpy(out, utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    return e;
}

SDL_Event Pad(uint32_t type, SDL_GameControllerButton button)
{
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = 0;
    e.cbutton.button = static_cast<uint8_t>(button);
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

glm::vec2 Centre(const CanvasRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// A scene controller that connects its button in Start, as the game's controllers do.
struct GunCounter : Component {
    // Belongs to the test and must be set before the button is clicked, because the handler writes
    // through it without a check.
    int* clicks = nullptr;
    void Start() override
    {
        Bind<Button>(GetScene(), "btn_Gun")->AddOnClick([this](GameObject&) { ++*clicks; });
    }
};

// Opens a world with a real offscreen window and loads "Panel" for each test. Tests build SDL
// events with the helpers above and hand them to Frame, which queues them and runs the frame that
// polls them, then look at the widgets or at Input.
class RealEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads this variable when its video part starts, so it has to be set before the world
        // opens a window. That is also why the world is created here and held by pointer. The 1
        // replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        m_World = std::make_unique<uitest::UiWorld>(std::filesystem::path(), true);
        // The pointer is null when rendering did not start, and the next check goes through it.
        ASSERT_NE(m_World->renderStack, nullptr);
        ASSERT_NE(m_World->renderStack->GetWindow(), nullptr) << "no offscreen window on this machine";
        m_World->input.EnableControllers();
        m_World->Load("Panel");
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what opening the window queued
        Frame();
    }

    uitest::UiWorld& W() { return *m_World; }
    // Pushes the events onto SDL's queue and runs one frame, which polls them.
    void Frame(std::initializer_list<SDL_Event> events = {})
    {
        // SDL_PushEvent copies the event into the queue and returns 1 when it was queued. A failed
        // assertion here leaves Frame, not the test that called it.
        for (SDL_Event e : events)
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        W().app.RunFrame();
    }
    template <class T>
    T& Widget(std::string_view name)
    {
        // Object throws for an unknown name, but the component pointer is dereferenced unchecked,
        // so the object must carry a T.
        return *W().Object(name).GetComponent<T>();
    }

    std::unique_ptr<uitest::UiWorld> m_World;
};

}  // namespace

TEST_F(RealEvents, MouseAndFingerClickAButtonOnlyWhenTheyComeUpOnIt)
{
    Button& gun = Widget<Button>("btn_Gun");
    int clicks = 0;
    gun.AddOnClick([&](GameObject&) { ++clicks; });
    const glm::vec2 on = Centre(gun.Rect()), off(640, 700);
    struct Case {
        const char* what;
        std::vector<std::vector<SDL_Event>> frames;
        int clicks;
    };
    // Each inner list is what arrives in one frame, so a click can be spread over several frames
    // or squeezed into one.
    const Case cases[] = {
        {"left click over two frames",
         {{MouseMotion(on), Click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, on)},
          {Click(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, on)}},
         1},
        {"left click within one frame",
         {{Click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, on), Click(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, on)}},
         1},
        {"right click",
         {{Click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, on)}, {Click(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, on)}},
         0},
        {"dragged off before letting go",
         {{Click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, on)},
          {MouseMotion(off)},
          {Click(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, off)}},
         0},
        {"finger tap", {{Finger(SDL_FINGERDOWN, on)}, {Finger(SDL_FINGERUP, on)}}, 1},
    };
    for (const Case& c : cases) {
        // The one handler serves all cases, so the count starts again for each.
        clicks = 0;
        for (const auto& frame : c.frames) {
            // Pushed by hand because Frame takes an initializer list, and these events are held in
            // vectors.
            for (SDL_Event e : frame)
                ASSERT_EQ(SDL_PushEvent(&e), 1);
            W().app.RunFrame();
        }
        // Two frames without events give a late click time to arrive, so a count of 0 means no
        // click rather than not yet.
        Frame();
        Frame();
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(RealEvents, AClickInASceneFirstFrameReachesHandlersConnectedInStart)
{
    int clicks = 0;
    // The builder runs when the scene is made, but the controller connects to the button later, in
    // its Start. That gap is what this test covers.
    W().scenes.Register("Again", [&](Scene& scene) {
        if (!LoadLayout(scene, "Panel"))
            return false;
        scene.CreateObject("Controller").AddComponent<GunCounter>().clicks = &clicks;
        return true;
    });
    // Measured in the scene that is still active; the new scene is built from the same layout, so
    // its button is in the same place.
    const glm::vec2 on = Centre(Widget<Button>("btn_Gun").Rect());
    W().scenes.LoadScene("Again");
    Frame();  // the new scene is built at the end of this one
    ASSERT_EQ(W().scenes.ActiveSceneName(), "Again");
    Frame({MouseMotion(on), Click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, on),
           Click(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, on)});
    EXPECT_EQ(clicks, 1) << "polled in the scene's first frame, the click waits for its Start";
}

TEST_F(RealEvents, KeysAndControllerButtonsReachInputAndItsVirtualButtons)
{
    Input& input = W().input;
    // Down and up are sent in separate frames, because the down and up queries are checked in the
    // very frame that received the event.
    Frame({Key(SDL_KEYDOWN, SDLK_ESCAPE)});
    EXPECT_TRUE(input.GetKeyDown("Escape"));
    EXPECT_TRUE(input.GetButtonDown("Cancel"));
    Frame({Key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, true)});
    EXPECT_FALSE(input.GetButtonDown("Cancel")) << "a repeat is no new press";
    EXPECT_TRUE(input.GetButton("Cancel"));
    Frame({Key(SDL_KEYUP, SDLK_ESCAPE)});
    EXPECT_TRUE(input.GetButtonUp("Cancel"));

    Frame({Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)});
    EXPECT_FALSE(input.GetButtonDown("Submit")) << "Alt+Enter is the window's full-screen toggle";
    // Lets go of Return so that it is not still held during the controller cases, two of which
    // test Submit.
    Frame({Key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT)});

    struct Case {
        SDL_GameControllerButton button;
        const char* virtualButton;
    };
    // Button A is listed twice because it drives two virtual buttons, Submit and Fire1.
    for (const Case& c : {Case{SDL_CONTROLLER_BUTTON_A, "Submit"}, Case{SDL_CONTROLLER_BUTTON_A, "Fire1"},
                          Case{SDL_CONTROLLER_BUTTON_START, "Submit"}, Case{SDL_CONTROLLER_BUTTON_B, "Cancel"},
                          Case{SDL_CONTROLLER_BUTTON_BACK, "Cancel"}, Case{SDL_CONTROLLER_BUTTON_Y, "Jump"}}) {
        Frame({Pad(SDL_CONTROLLERBUTTONDOWN, c.button)});
        EXPECT_TRUE(input.GetButtonDown(c.virtualButton)) << c.virtualButton << " from " << int(c.button);
        Frame({Pad(SDL_CONTROLLERBUTTONUP, c.button)});
        EXPECT_TRUE(input.GetButtonUp(c.virtualButton)) << c.virtualButton << " from " << int(c.button);
    }
}

TEST_F(RealEvents, TheWheelScrollsTheListUnderThePointer)
{
    GameObject& grid = W().Object("m_objTankList/Grid");
    // Twelve rows make the content taller than the list, without which there would be nothing to
    // scroll.
    for (int i = 0; i < 12; ++i)
        ASSERT_NE(AddListRow(grid, "UI/Row", "Row_" + std::to_string(i)), nullptr);
    Frame();
    ScrollView& list = Widget<ScrollView>("m_objTankList");
    const glm::vec2 inside = Centre(list.Rect());
    // SDL's y is negative towards the player while the offset grows downwards, so -1 adds one step
    // and the +1 below takes it off again.
    Frame({Wheel(inside, -1)});
    EXPECT_FLOAT_EQ(list.Offset().y, list.WheelStep()) << "one notch towards the player scrolls down";
    Frame({Wheel({100, 700}, -1)});
    EXPECT_FLOAT_EQ(list.Offset().y, list.WheelStep()) << "the wheel elsewhere leaves it";
    Frame({Wheel(inside, 1)});
    EXPECT_FLOAT_EQ(list.Offset().y, 0);
}

TEST_F(RealEvents, TypedAndComposedTextReachTheFieldAClickFocused)
{
    TextInput& name = Widget<TextInput>("ib_Name");
    int submits = 0;
    name.AddOnSubmit([&](GameObject&) { ++submits; });
    const glm::vec2 p = Centre(name.Rect());
    Frame({Click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, p)});
    Frame({Click(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, p)});
    ASSERT_TRUE(name.IsFocused());
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the input method is on while a field has the focus";

    Frame({Text(SDL_TEXTEDITING, "ㅎ")});
    EXPECT_EQ(name.Composition(), "ㅎ");
    // All four events fall in one frame and must be applied in order: "한", then "한x", Backspace
    // back to "한", then "한국". Handling the text first and the key last would leave "한x".
    Frame({Text(SDL_TEXTINPUT, "한"), Text(SDL_TEXTINPUT, "x"), Key(SDL_KEYDOWN, SDLK_BACKSPACE),
           Text(SDL_TEXTINPUT, "국")});
    EXPECT_EQ(name.Text(), "한국");
    // Return submits and also gives up the focus, which in turn switches SDL's text input off.
    Frame({Key(SDL_KEYUP, SDLK_BACKSPACE), Key(SDL_KEYDOWN, SDLK_RETURN)});
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(name.IsFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(RealEvents, ClosingTheWindowStopsTheLoop)
{
    ASSERT_FALSE(W().app.Stopping());
    // Just the window's close event is pushed, with no SDL_QUIT, so the close alone has to end the
    // loop. Exit code 0 marks it as an ordinary stop.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(W().renderStack->GetWindow()->Native());
    Frame({close});
    EXPECT_TRUE(W().app.Stopping());
    EXPECT_EQ(W().app.ExitCode(), 0);
}

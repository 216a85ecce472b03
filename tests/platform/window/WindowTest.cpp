/*
 * Checks how Screen turns a requested size into a real one, then opens an offscreen SDL window and
 * drives it through EventPump. The Screen tests work on plain numbers and open no window. The
 * window test pushes its own events into SDL's queue, polls once, and reads the effect in three
 * places: the pump's quit flag, the listeners' counters and the window's focus state.
 */
#include "platform/window/EventPump.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace mg;

TEST(Screen, GraphicsCapsFitTheDisplay)
{
    struct Case {
        int displayW, displayH, requestW, requestH, expectW, expectH;
    };
    const Case cases[] = {
        {1280, 720, 800, 450, 800, 450},     // level 0 on a 720p screen
        {1920, 1080, 1280, 720, 1280, 720},  // level 2 on 1080p
        {1280, 720, 1280, 720, 1280, 720},   // level 4: the display's own size
        {1280, 720, 1920, 1080, 1280, 720},  // never above the display
        {2400, 1080, 1280, 720, 1280, 576},  // a wide phone keeps its shape inside the cap
    };
    // In the last case the width ratio 1280/2400 = 0.533 is smaller than the height ratio 720/1080
    // = 0.667. Both sides scale by the smaller one, so 1080 becomes 576.
    for (const auto& c : cases) {
        Screen screen(c.displayW, c.displayH);
        ASSERT_TRUE(screen.SetResolution(c.requestW, c.requestH, true));
        EXPECT_EQ(screen.Width(), c.expectW) << c.displayW << "x" << c.displayH << " asked " << c.requestW;
        EXPECT_EQ(screen.Height(), c.expectH) << c.displayW << "x" << c.displayH << " asked " << c.requestW;
        EXPECT_TRUE(screen.FullScreen());
    }
}

TEST(Screen, CapHoldsAcrossResizesAndBadSizesAreRefused)
{
    Screen screen(1920, 1080);
    EXPECT_EQ(screen.Width(), 1920);
    const uint32_t serial = screen.RequestSerial();
    EXPECT_FALSE(screen.SetResolution(0, 720, true));
    EXPECT_FALSE(screen.SetResolution(1280, -1, false));
    // An unchanged serial shows that a refused request does not count as a request, which the size
    // alone could not prove.
    EXPECT_EQ(screen.RequestSerial(), serial);
    EXPECT_EQ(screen.Width(), 1920);

    ASSERT_TRUE(screen.SetResolution(1024, 576, false));
    EXPECT_NE(screen.RequestSerial(), serial);
    screen.SetDisplaySize(800, 450);  // window made smaller than the cap: follows the window
    EXPECT_EQ(screen.Width(), 800);
    screen.SetDisplaySize(3840, 2160);  // and bigger again: the cap is back
    EXPECT_EQ(screen.Width(), 1024);
    EXPECT_EQ(screen.Height(), 576);
    screen.ClearResolution();
    EXPECT_EQ(screen.Width(), 3840);
}

namespace {

struct CountingListener : SdlEventListener {
    int events = 0;
    void OnSdlEvent(const SDL_Event&) override { ++events; }
};

}  // namespace

TEST(Window, OffscreenContextAndEventPump)
{
    // SDL reads this variable when it starts its video system, so it has to be set before the
    // window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings settings;
    settings.width = 160;
    settings.height = 90;
    settings.offscreen = true;
    auto window = Window::Create(settings);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsOffscreen());
    EXPECT_GE(window->GlVersion(), 33);
    EXPECT_EQ(window->DrawableWidth(), 160);
    EXPECT_EQ(window->DrawableHeight(), 90);
    window->SetKeepAwake(true);
    EXPECT_TRUE(window->KeepAwake());
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());

    EventPump pump;
    CountingListener a, b;
    pump.AddListener(window.get());
    pump.AddListener(&a);
    pump.AddListener(&b);
    // Removed before the poll, so a count of zero for b below proves the removal.
    pump.RemoveListener(&b);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = SDL_GetWindowID(window->Native());
    SDL_PushEvent(&focus);
    // SDL may queue events of its own beside the two pushed here, hence a lower bound instead of
    // an exact count.
    EXPECT_GE(pump.Poll(), 2);
    EXPECT_TRUE(pump.QuitRequested());
    EXPECT_GE(a.events, 2);
    EXPECT_EQ(b.events, 0);
    EXPECT_FALSE(window->HasFocus());
}

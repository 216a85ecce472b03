#pragma once
// The window's part in the frame, registered before input: polls SDL's events, follows the window's
// size into the Screen, applies the game's full-screen wish, keeps the display awake when the
// device asks, and ends the program when the window is closed. Alt+Enter and F11 toggle full screen.
// Works with no window (headless): then only the Screen is there.
#include "platform/engine/Application.h"
#include "platform/window/EventPump.h"

namespace mg {

class Screen;
class Window;

class WindowSystem : public FrameSystem, public SdlEventListener {
public:
    WindowSystem(EventPump& pump, Window* window, Screen& screen);
    ~WindowSystem() override;

    void Run(FramePhase phase) override;
    void OnSdlEvent(const SDL_Event& event) override;

private:
    EventPump& m_Pump;
    Window* m_Window;
    Screen& m_Screen;
    uint32_t m_AppliedRequest = 0;
    bool m_QuitSent = false;
};

}  // namespace mg

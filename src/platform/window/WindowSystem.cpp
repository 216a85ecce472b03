/*
 * Runs the window's share of each frame, between the event pump, an optional window and the
 * Screen. Run polls first, so the steps after it work on this frame's events; full-screen wishes
 * then go from Screen to window, and sizes from window to Screen. All three objects are borrowed
 * and must outlive this one.
 */
#include "platform/window/WindowSystem.h"

#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

#include <SDL2/SDL.h>

namespace mg {

// Taking the current serial here counts earlier requests as applied; only a later one reaches the
// window.
WindowSystem::WindowSystem(EventPump& pump, Window* window, Screen& screen)
    : m_Pump(pump), m_Window(window), m_Screen(screen), m_AppliedRequest(screen.RequestSerial())
{
    if (m_Window) {
        m_Pump.AddListener(m_Window);
        m_Screen.SetDisplaySize(m_Window->DrawableWidth(), m_Window->DrawableHeight());
        m_Screen.NoteFullScreen(m_Window->IsFullScreen());
    }
    m_Pump.AddListener(this);
}

WindowSystem::~WindowSystem()
{
    m_Pump.RemoveListener(this);
    if (m_Window)
        m_Pump.RemoveListener(m_Window);
}

void WindowSystem::OnSdlEvent(const SDL_Event& event)
{
    // Key repeats are dropped, or holding the key would flip the mode over and over.
    if (!m_Window || event.type != SDL_KEYDOWN || event.key.repeat)
        return;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
    if (altEnter || key == SDLK_F11) {
        m_Window->SetFullScreen(!m_Window->IsFullScreen());
        // Reads the mode back from the window instead of assuming the switch took effect.
        m_Screen.NoteFullScreen(m_Window->IsFullScreen());
    }
}

void WindowSystem::Run(FramePhase)
{
    m_Pump.Poll();
    if (!m_Window)
        return;
    // Compares serials, not modes: a mode toggled by key differs from the game's last wish, and
    // comparing modes would undo it on the next frame.
    if (m_Screen.RequestSerial() != m_AppliedRequest) {
        m_AppliedRequest = m_Screen.RequestSerial();
        m_Window->SetFullScreen(m_Screen.FullScreen());
    }
    if (m_Window->ConsumeResized())
        m_Screen.SetDisplaySize(m_Window->DrawableWidth(), m_Window->DrawableHeight());
    m_Window->SetKeepAwake(Registry::Current().Get<Device>().KeepScreenAwake());
    // A close request may still stand on later frames; the flag lets Quit go out once.
    if ((m_Window->CloseRequested() || m_Pump.QuitRequested()) && !m_QuitSent) {
        m_QuitSent = true;
        Registry::Current().Get<Application>().Quit(0);
    }
}

}  // namespace mg

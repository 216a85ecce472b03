/*
 * Opens an SDL window with an OpenGL context and keeps its size, focus and full-screen state up to
 * date. Create tries Open with the normal driver and, if that fails, once more with the offscreen
 * one. Open builds the video subsystem, window and context in that order, and Close takes them
 * down in reverse. Later size changes arrive through OnSdlEvent, go through RefreshSize and wait
 * in a flag until ConsumeResized reads it.
 */
#include "platform/window/Window.h"

#include "platform/engine/Log.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace mg {

namespace {

bool OffscreenAsked()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "offscreen") == 0;
}

// GL drivers (Mesa's software renderer among them) are not made to be unloaded and loaded again in
// one process, which the fallback to the offscreen driver and every test that opens a window do.
// The libraries the context brought in stay mapped until the process ends.
void KeepGlDriverLoaded()
{
#if defined(__linux__)
    // RTLD_NOLOAD makes dlopen find only libraries that are already mapped, and RTLD_NODELETE
    // marks them to stay. Entries with an empty name, such as the main program, are skipped.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero tells dl_iterate_phdr to go on to the next library.
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings)
{
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<Window> window(new Window());
    std::string error;
    const bool offscreen = settings.offscreen || OffscreenAsked();
    if (window->Open(settings, offscreen, error))
        return window;
    // The first attempt was already offscreen, so there is nothing left to fall back to.
    if (offscreen) {
        LogError("window: cannot render at all (", error, "); running without a renderer");
        return nullptr;
    }
    LogWarn("window: ", error, "; falling back to the offscreen video driver");
    std::string offscreenError;
    if (window->Open(settings, true, offscreenError))
        return window;
    LogError("window: offscreen rendering failed too (", offscreenError, "); running without a renderer");
    return nullptr;
}

bool Window::Open(const WindowSettings& settings, bool offscreen, std::string& error)
{
    // Clears whatever an earlier failed attempt left, so that Open can be called again on the same
    // object.
    Close();
    // SDL picks its video driver during init, so the hint has to come before it.
    if (offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = Str("video init failed: ", SDL_GetError());
        return false;
    }
    m_OwnsVideo = true;
    m_Driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Taken from the driver SDL really chose, which can be the offscreen one even when this call
    // did not ask for it.
    m_Offscreen = m_Driver == "offscreen";

    // These must be set before the window is made, because SDL uses them to choose its pixel
    // format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (settings.highDpi)
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullScreen && !m_Offscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_Window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, flags);
    if (!m_Window) {
        // The message is built before Close, whose own SDL calls could replace the error text.
        error = Str("cannot create a window with the ", m_Driver, " driver: ", SDL_GetError());
        Close();
        return false;
    }
    m_Context = SDL_GL_CreateContext(m_Window);
    if (!m_Context) {
        error = Str("no OpenGL 3.3 core context with the ", m_Driver, " driver: ", SDL_GetError());
        Close();
        return false;
    }
    KeepGlDriverLoaded();
    // Needs a current context, which SDL_GL_CreateContext has just provided. The version is major
    // times ten plus minor, so 4.6 reads as 46.
    m_GlVersion = epoxy_gl_version();
    if (m_GlVersion < 33) {
        error = Str("OpenGL ", m_GlVersion / 10, ".", m_GlVersion % 10, " is below 3.3");
        Close();
        return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_GlRenderer = renderer ? renderer : "";
    m_FullScreen = (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SetVsync(settings.vsync);
    RefreshSize();
    // RefreshSize took the step from 0x0 to the first size for a resize; clearing the flag leaves
    // only later changes to report.
    m_Resized = false;
    if (m_Offscreen && !offscreen)
        LogInfo("window: no display found; rendering offscreen with ", m_GlRenderer);
    else
        LogInfo("window: ", m_Driver, " driver, ", m_GlRenderer, ", ", m_DrawableWidth, "x", m_DrawableHeight);
    return true;
}

// Each handle is tested and then reset, so a second call or one after a half-finished Open does
// nothing extra. The context goes before its window, and both go before the video subsystem.
void Window::Close()
{
    if (m_Context) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
        m_Context = nullptr;
    }
    if (m_Window) {
        SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
    }
    // Balances the one successful SDL_InitSubSystem, which SDL counts per subsystem.
    if (m_OwnsVideo) {
        if (m_KeepAwake)
            SDL_EnableScreenSaver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_OwnsVideo = false;
    }
}

Window::~Window() { Close(); }

void Window::RefreshSize()
{
    SDL_GetWindowSize(m_Window, &m_Width, &m_Height);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Window, &w, &h);
    // Falls back to the logical size, as if one unit were one pixel.
    if (w <= 0 || h <= 0) {
        w = m_Width;
        h = m_Height;
    }
    // The flag is only ever set here, so several changes between two reads are reported as one.
    if (w != m_DrawableWidth || h != m_DrawableHeight)
        m_Resized = true;
    m_DrawableWidth = w;
    m_DrawableHeight = h;
}

bool Window::ConsumeResized()
{
    const bool resized = m_Resized;
    m_Resized = false;
    return resized;
}

void Window::DisplaySize(int& width, int& height) const
{
    SDL_DisplayMode mode;
    const int index = m_Window ? SDL_GetWindowDisplayIndex(m_Window) : 0;
    // A negative index means SDL could not tell which display the window is on; the first display
    // is used then.
    if (!m_Offscreen && SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) == 0) {
        width = mode.w;
        height = mode.h;
        return;
    }
    width = m_DrawableWidth;
    height = m_DrawableHeight;
}

int Window::RefreshRate() const
{
    SDL_DisplayMode mode;
    if (!m_Window || m_Offscreen || SDL_GetWindowDisplayMode(m_Window, &mode) != 0)
        return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void Window::SetFullScreen(bool on)
{
    if (on == m_FullScreen || !m_Window)
        return;
    if (m_Offscreen) {
        m_FullScreen = on;  // nothing to show; keep the state the game asked for
        return;
    }
    // The state changes only after SDL agrees, so IsFullScreen stays true to the window when the
    // switch fails.
    if (SDL_SetWindowFullscreen(m_Window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarn("window: cannot switch full screen ", on ? "on" : "off", ": ", SDL_GetError());
        return;
    }
    m_FullScreen = on;
    // Updates the size at once rather than waiting for the window event.
    RefreshSize();
}

bool Window::SetVsync(bool on)
{
    if (!m_Context)
        return false;
    // Adaptive sync first: a late frame tears instead of halving the rate.
    int result = on ? SDL_GL_SetSwapInterval(-1) : SDL_GL_SetSwapInterval(0);
    // Drivers without adaptive sync refuse -1, so plain sync with interval 1 is tried next. If
    // that is refused too, Vsync() reports false.
    if (on && result != 0)
        result = SDL_GL_SetSwapInterval(1);
    m_Vsync = on && result == 0;
    return result == 0;
}

void Window::SetKeepAwake(bool on)
{
    if (on == m_KeepAwake)
        return;
    m_KeepAwake = on;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Window::SetTitle(const std::string& title)
{
    if (m_Window)
        SDL_SetWindowTitle(m_Window, title.c_str());
}

void Window::MakeCurrent()
{
    if (m_Window && m_Context)
        SDL_GL_MakeCurrent(m_Window, static_cast<SDL_GLContext>(m_Context));
}

void Window::Swap()
{
    if (m_Window)
        SDL_GL_SwapWindow(m_Window);
}

void Window::OnSdlEvent(const SDL_Event& event)
{
    // The event queue is shared by the whole program, so events for other windows are filtered out
    // by ID.
    if (event.type != SDL_WINDOWEVENT || !m_Window || event.window.windowID != SDL_GetWindowID(m_Window))
        return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: m_Focus = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: m_Focus = false; break;
    // Only noted; the window stays open until its owner destroys it.
    case SDL_WINDOWEVENT_CLOSE: m_CloseRequested = true; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    // A move to another display can change the pixel density, and so the drawable size, while the
    // logical size stays the same.
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: RefreshSize(); break;
    default: break;
    }
}

}  // namespace mg

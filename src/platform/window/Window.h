#pragma once
// The game window and its OpenGL 3.3 core context. When no display or no GPU is usable the window
// falls back to SDL's offscreen driver (a real GL context from the software renderer) and says so
// once; when even that fails Create returns null and the program runs without rendering.
#include "platform/window/SdlEventListener.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace mg {

struct WindowSettings {
    std::string title = "Mossgrove";
    int width = 1280, height = 720;  // logical size; the drawable may be larger on HiDPI screens
    bool fullScreen = false;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool offscreen = false;  // go straight to the offscreen driver (tests, screenshots, CI)
};

class Window : public SdlEventListener {
public:
    static std::unique_ptr<Window> Create(const WindowSettings& settings);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Logical size (what mouse coordinates use) and the drawable size in pixels.
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    int DrawableWidth() const { return m_DrawableWidth; }
    int DrawableHeight() const { return m_DrawableHeight; }
    // Size of the desktop the window is on; the window size when it cannot be told.
    void DisplaySize(int& width, int& height) const;

    // Refresh rate of the display the window is on, in Hz; 0 when it cannot be told (the offscreen
    // driver, some virtual displays).
    int RefreshRate() const;

    bool IsOffscreen() const { return m_Offscreen; }
    const std::string& VideoDriver() const { return m_Driver; }
    const std::string& GlRenderer() const { return m_GlRenderer; }
    int GlVersion() const { return m_GlVersion; }  // 33 for 3.3

    bool HasFocus() const { return m_Focus; }
    bool CloseRequested() const { return m_CloseRequested; }
    // True once after every change of the drawable size.
    bool ConsumeResized();

    // Desktop-sized full screen; the frame is scaled, the display mode is never changed.
    void SetFullScreen(bool on);
    bool IsFullScreen() const { return m_FullScreen; }
    // Returns false when the driver cannot change it (the offscreen driver, some compositors).
    bool SetVsync(bool on);
    bool Vsync() const { return m_Vsync; }
    void SetKeepAwake(bool on);
    bool KeepAwake() const { return m_KeepAwake; }
    void SetTitle(const std::string& title);

    void MakeCurrent();
    void Swap();

    void OnSdlEvent(const SDL_Event& event) override;
    SDL_Window* Native() const { return m_Window; }

private:
    Window() = default;
    bool Open(const WindowSettings& settings, bool offscreen, std::string& error);
    void Close();
    void RefreshSize();

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    std::string m_Driver, m_GlRenderer;
    int m_GlVersion = 0;
    int m_Width = 0, m_Height = 0, m_DrawableWidth = 0, m_DrawableHeight = 0;
    bool m_Offscreen = false, m_Focus = true, m_CloseRequested = false, m_Resized = false;
    bool m_FullScreen = false, m_Vsync = false, m_KeepAwake = false;
    bool m_OwnsVideo = false;
};

}  // namespace mg

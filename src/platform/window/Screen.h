#pragma once
// The screen as the game sees it: the resolution it renders at and whether it wants full screen.
// The graphics option lowers the resolution; with a window that caps the render resolution (the
// window keeps its size and the frame is scaled up to fill it). Works the same with no window at all,
// so headless runs see the resolution the game asked for.
#include <cstdint>

namespace mg {

class Screen {
public:
    // The display (window drawable, or the --screen size of a headless run) in pixels.
    explicit Screen(int displayWidth = 1280, int displayHeight = 720);

    // The render resolution: the display size, or the requested resolution fitted into the display
    // keeping the display's shape.
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool FullScreen() const { return m_FullScreen; }

    int DisplayWidth() const { return m_DisplayWidth; }
    int DisplayHeight() const { return m_DisplayHeight; }

    // The game's resolution change. Sizes below 1 are refused (false, nothing changes).
    bool SetResolution(int width, int height, bool fullScreen);
    // Back to the display's own size.
    void ClearResolution();
    bool HasRequestedResolution() const { return m_RequestWidth > 0; }

    // The window was resized or moved to another display.
    void SetDisplaySize(int width, int height);
    // The window changed full screen by itself (a key, the window manager).
    void NoteFullScreen(bool fullScreen) { m_FullScreen = fullScreen; }

    // Bumped by every SetResolution; the window applies the full-screen wish when it changes, so a
    // player's own toggle holds until the game asks again.
    uint32_t RequestSerial() const { return m_RequestSerial; }

private:
    void Refit();

    int m_DisplayWidth, m_DisplayHeight;
    int m_RequestWidth = 0, m_RequestHeight = 0;
    int m_Width = 0, m_Height = 0;
    bool m_FullScreen = false;
    uint32_t m_RequestSerial = 0;
};

}  // namespace mg

/*
 * Works out the render size from the display size and an optional request. Each change of either
 * one ends in Refit, which keeps the width and height in step with them. A request width of 0
 * means there is no request.
 */
#include "platform/window/Screen.h"

#include <algorithm>
#include <cmath>

namespace mg {

// Sizes are held at 1 or more because Refit divides by them.
Screen::Screen(int displayWidth, int displayHeight)
    : m_DisplayWidth(std::max(1, displayWidth)), m_DisplayHeight(std::max(1, displayHeight))
{
    Refit();
}

bool Screen::SetResolution(int width, int height, bool fullScreen)
{
    if (width < 1 || height < 1)
        return false;
    m_RequestWidth = width;
    m_RequestHeight = height;
    m_FullScreen = fullScreen;
    ++m_RequestSerial;
    Refit();
    return true;
}

void Screen::ClearResolution()
{
    m_RequestWidth = m_RequestHeight = 0;
    Refit();
}

void Screen::SetDisplaySize(int width, int height)
{
    m_DisplayWidth = std::max(1, width);
    m_DisplayHeight = std::max(1, height);
    Refit();
}

void Screen::Refit()
{
    if (m_RequestWidth <= 0) {
        m_Width = m_DisplayWidth;
        m_Height = m_DisplayHeight;
        return;
    }
    // Never above the display, and never a different shape: a stretched frame looks broken.
    const double factor =
        std::min({1.0, double(m_RequestWidth) / m_DisplayWidth, double(m_RequestHeight) / m_DisplayHeight});
    m_Width = std::max(1, static_cast<int>(std::lround(m_DisplayWidth * factor)));
    m_Height = std::max(1, static_cast<int>(std::lround(m_DisplayHeight * factor)));
}

}  // namespace mg

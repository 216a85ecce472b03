/*
 * Counts frames down and saves one picture: with frames at 3, the third AfterFrame call writes it,
 * and a count below 1 acts as 1.
 */
#include "platform/render/ScreenshotCapture.h"

#include "platform/render/Renderer.h"

#include <algorithm>

namespace mg {

ScreenshotCapture::ScreenshotCapture(std::filesystem::path file, int frames)
    : m_File(std::move(file)), m_FramesLeft(std::max(1, frames))
{
}

bool ScreenshotCapture::AfterFrame(const Renderer& renderer)
{
    if (m_Done)
        return true;
    if (--m_FramesLeft > 0)
        return false;
    // Set even if saving fails, so the write is not tried again.
    m_Done = true;
    m_Succeeded = renderer.SaveScreenshot(m_File);
    return true;
}

}  // namespace mg

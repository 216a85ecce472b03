/*
 * Maps the graphics level to a name, a size and the screen's resolution. Apply is the one that
 * acts: it sets the quality, notes the device's size in resDevice if there is none yet, then
 * lowers or restores the resolution by GetLevelSize.
 */
#include "lobby/GraphicsOption.h"

#include "core/DataManager.h"
#include "startup/GraphicsQuality.h"
#include "platform/window/Screen.h"

namespace {

struct Level {
    const char* strEnglish;
    const char* strKorean;
    int32_t nWidth, nHeight;
};

constexpr Level kLevels[] = {
    {"Very Low", "매우낮음", 800, 450},
    {"Low", "낮음", 1024, 576},
    {"Normal", "보통", 1280, 720},
    {"High", "높음", 1920, 1080},
};
constexpr Level kTopLevel = {"Very High", "매우높음", 0, 0};

}  // namespace

const char* GraphicsOption::GetLevelName(int32_t nGraphics, SystemLanguage eLanguage)
{
    const Level& level = nGraphics >= 0 && nGraphics <= 3 ? kLevels[nGraphics] : kTopLevel;
    return IsKoreanLanguage(eLanguage) ? level.strKorean : level.strEnglish;
}

bool GraphicsOption::GetLevelSize(int32_t nGraphics, int32_t& nWidth, int32_t& nHeight)
{
    if (nGraphics >= 4)
        return false;
    const Level& level = kLevels[nGraphics <= 0 ? 0 : nGraphics];
    nWidth = level.nWidth;
    nHeight = level.nHeight;
    return true;
}

void GraphicsOption::Apply(int32_t nGraphics, Resolution& resDevice, mg::Screen& screen)
{
    GraphicsQuality::Apply(nGraphics);
    // The display size is noted, not the current render size, which an earlier level may have
    // lowered.
    if (resDevice.nWidth <= 0 || resDevice.nHeight <= 0) {
        resDevice.nWidth = screen.DisplayWidth();
        resDevice.nHeight = screen.DisplayHeight();
    }
    const bool bFullScreen = screen.FullScreen();
    int32_t nWidth = resDevice.nWidth, nHeight = resDevice.nHeight;
    // Level 2 is 1280 x 720: a 1920 x 1080 device is lowered to it, while a 1280 x 800 one keeps
    // its own size, since one side not larger is enough. Level 4 has no size, so the device's size
    // set above is used.
    if (GetLevelSize(nGraphics, nWidth, nHeight) && (resDevice.nWidth <= nWidth || resDevice.nHeight <= nHeight)) {
        // The device is not larger than the level: nothing to lower, but undo an earlier lowering.
        if (screen.Width() >= resDevice.nWidth && screen.Height() >= resDevice.nHeight)
            return;
        nWidth = resDevice.nWidth;
        nHeight = resDevice.nHeight;
    }
    screen.SetResolution(nWidth, nHeight, bFullScreen);
    resDevice.bChangeResolution = true;
}

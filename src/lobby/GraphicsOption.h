#pragma once
// The graphics level (account option 0 to 4): its name in the options menu and the render size and
// renderer quality the lobby applies when it starts.
#include "core/Constants.h"

struct Resolution;

namespace mg {
class Screen;
}

struct GraphicsOption {
    static constexpr int32_t MIN_LEVEL = 0;
    static constexpr int32_t MAX_LEVEL = 4;

    // "Very Low" .. "High" for 0 to 3 ("매우낮음" .. "높음" in Korean); "Very High" for anything else.
    static const char* GetLevelName(int32_t nGraphics, SystemLanguage eLanguage);
    // The size of level 0 to 3 (a level of 0 or less is 0); false for level 4 and up, which is the
    // device's own size.
    static bool GetLevelSize(int32_t nGraphics, int32_t& nWidth, int32_t& nHeight);

    // The lobby start's step: fits the render size to the level on a device of resDevice's size. A device
    // no larger than the level's size keeps its own size, and gets it back when an earlier lower level
    // had shrunk the screen. With no size noted yet (0 x 0), the screen's display size is noted first.
    // Full screen is left as the player has it. The renderer gets the level's quality (GraphicsQuality).
    static void Apply(int32_t nGraphics, Resolution& resDevice, mg::Screen& screen);
};

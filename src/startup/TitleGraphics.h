#pragma once
// What the title's graphics option turns on, by the account's level: screen effects on the title
// camera and a resolution cap for large screens.
#include <cstdint>
#include <optional>

namespace mg {
class Camera;
}

struct ScreenSize {
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

struct TitleGraphics {
    bool bVignette = false;
    bool bColorCorrection = false;
    bool bBloom = false;
    std::optional<ScreenSize> cap;  // none: the screen keeps its own size

    // Level 0 or less is the lowest, 4 or more the highest.
    static TitleGraphics ForLevel(int32_t nGraphics);
    // The size to switch to on a screen of `screen`, only when it is larger than the cap both ways.
    std::optional<ScreenSize> LoweredSize(const ScreenSize& screen) const;
    // Every effect of the camera off, then the level's on (an effect it does not carry stays off).
    void ApplyTo(mg::Camera& camera) const;
};

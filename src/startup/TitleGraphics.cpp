/*
 * Turns a graphics level into screen effects and a resolution cap, then applies the effects to a
 * camera; the caller switches the resolution.
 */
#include "startup/TitleGraphics.h"

#include "platform/render/Camera.h"

TitleGraphics TitleGraphics::ForLevel(int32_t nGraphics)
{
    if (nGraphics <= 0)
        return {false, false, false, ScreenSize{800, 450}};
    switch (nGraphics) {
    case 1: return {true, false, false, ScreenSize{1024, 576}};
    case 2: return {true, true, false, ScreenSize{1280, 720}};
    case 3: return {true, true, true, ScreenSize{1920, 1080}};
    default: return {true, true, true, std::nullopt};
    }
}

std::optional<ScreenSize> TitleGraphics::LoweredSize(const ScreenSize& screen) const
{
    // With the 1920x1080 cap, a 2560x1440 screen is lowered, but 2560x1080 keeps its size because
    // its height is not above the cap's.
    if (cap && screen.nWidth > cap->nWidth && screen.nHeight > cap->nHeight)
        return cap;
    return std::nullopt;
}

void TitleGraphics::ApplyTo(mg::Camera& camera) const
{
    camera.DisableAllEffects();
    camera.SetEffectEnabled(mg::ImageEffect::Vignette, bVignette);
    camera.SetEffectEnabled(mg::ImageEffect::ColorCurves, bColorCorrection);
    camera.SetEffectEnabled(mg::ImageEffect::Bloom, bBloom);
}

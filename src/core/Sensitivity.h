#pragma once
// The control sensitivity (0..100) a slider at 0..1 stands for. A bare x 100 in single precision turns
// 0.53 into 52, so every reading would creep the stored value down; the small lift keeps each whole
// value a slider was set to.
#include <algorithm>
#include <cstdint>

inline int32_t SensitivityFromSlider(float fValue)
{
    const float fScaled = std::clamp(fValue, 0.0f, 1.0f) * 100.0f + 0.001f;
    return std::min(static_cast<int32_t>(fScaled), 100);
}

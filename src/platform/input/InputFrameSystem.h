#pragma once
// Input's part in the frame: applies the events queued since the last frame before any script runs.
// Register it after the window's event pump so a frame sees the events polled in it.
#include "platform/engine/Application.h"

namespace mg {

class Input;
class Time;

class InputFrameSystem : public FrameSystem {
public:
    InputFrameSystem(Input& input, const Time& time) : m_Input(input), m_Time(time) {}

    void BeginFrame() override;
    // Touch areas placed by the scene go with it.
    void OnSceneUnloading(Scene& scene) override;

private:
    Input& m_Input;
    const Time& m_Time;
};

}  // namespace mg

#pragma once
// Input's part in the frame. It makes Input a listener of the window's event pump, so every SDL event
// the window system polls at the start of a frame is queued, and then applies the queue before any
// script runs. Register it after the window system (which polls) and before the widget kit (which
// reads the frame's events).
#include "platform/engine/Application.h"

namespace mg {

class EventPump;
class Input;
class Time;

class InputFrameSystem : public FrameSystem {
public:
    InputFrameSystem(Input& input, const Time& time, EventPump& pump);
    ~InputFrameSystem() override;
    InputFrameSystem(const InputFrameSystem&) = delete;
    InputFrameSystem& operator=(const InputFrameSystem&) = delete;

    void Run(FramePhase phase) override;
    // Touch areas placed by the scene go with it.
    void OnSceneUnloading(Scene& scene) override;

private:
    Input& m_Input;
    const Time& m_Time;
    EventPump& m_Pump;
};

}  // namespace mg

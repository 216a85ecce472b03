#include "platform/input/InputFrameSystem.h"

#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/window/EventPump.h"

namespace mg {

InputFrameSystem::InputFrameSystem(Input& input, const Time& time, EventPump& pump)
    : m_Input(input), m_Time(time), m_Pump(pump)
{
    m_Pump.AddListener(&m_Input);
}

InputFrameSystem::~InputFrameSystem() { m_Pump.RemoveListener(&m_Input); }

// Real time, so the touch pad still measures speed while the game is paused.
void InputFrameSystem::Run(FramePhase) { m_Input.BeginFrame(m_Time.UnscaledDeltaTime()); }

void InputFrameSystem::OnSceneUnloading(Scene& scene) { m_Input.RemoveTouchAreas(&scene); }

}  // namespace mg

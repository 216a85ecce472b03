#include "platform/input/InputFrameSystem.h"

#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace mg {

// Real time, so the touch pad still measures speed while the game is paused.
void InputFrameSystem::BeginFrame() { m_Input.BeginFrame(m_Time.UnscaledDeltaTime()); }

void InputFrameSystem::OnSceneUnloading(Scene& scene) { m_Input.RemoveTouchAreas(&scene); }

}  // namespace mg

#include "platform/audio/AudioFrameSystem.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Time.h"

namespace mg {

// Sound runs in real time: a paused game (time scale 0) keeps its music.
void AudioFrameSystem::Run(FramePhase) { m_Audio.Update(m_Time.UnscaledDeltaTime()); }

void AudioFrameSystem::OnSceneUnloading(Scene& scene) { m_Audio.StopScope(&scene); }

}  // namespace mg

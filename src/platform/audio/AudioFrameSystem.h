#pragma once
// Audio's part in the frame: after every script has moved things, the listener and the sounds follow
// their objects and finished one-shots give back their sources. A scene that ends silences its sounds.
#include "platform/engine/Application.h"

namespace mg {

class AudioSystem;
class Time;

class AudioFrameSystem : public FrameSystem {
public:
    AudioFrameSystem(AudioSystem& audio, const Time& time) : m_Audio(audio), m_Time(time) {}

    void Run(FramePhase phase) override;
    void OnSceneUnloading(Scene& scene) override;

private:
    AudioSystem& m_Audio;
    const Time& m_Time;
};

}  // namespace mg

#pragma once
// The sound player on a scene object: heard from the object's world position (as far as its spatial
// blend says) and silenced when the object is disabled or destroyed, or its scene ends.
//
// Template settings: { "type": "AudioSource", "clip": "Sound/snd_engine", "loop": true,
//   "playOnAwake": true, "volume": 1, "pitch": 1, "spatialBlend": 0.8 }
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Component.h"

#include <memory>

namespace mg {

class AudioSource : public Component {
public:
    // Plays through the AudioSystem of the registry current when it is made; without one it is a
    // data error at Awake.
    AudioSource();

    void SetClip(std::shared_ptr<const AudioClip> clip) { m_Player.SetClip(std::move(clip)); }
    const std::shared_ptr<const AudioClip>& Clip() const { return m_Player.Clip(); }
    bool Loop() const { return m_Player.Loop(); }
    void SetLoop(bool loop) { m_Player.SetLoop(loop); }
    // Starts by itself each time it is enabled (when it has a clip).
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool on) { m_PlayOnAwake = on; }
    float Volume() const { return m_Player.Volume(); }
    void SetVolume(float volume) { m_Player.SetVolume(volume); }
    float Pitch() const { return m_Player.Pitch(); }
    void SetPitch(float pitch) { m_Player.SetPitch(pitch); }
    float SpatialBlend() const { return m_Player.SpatialBlend(); }
    void SetSpatialBlend(float blend) { m_Player.SetSpatialBlend(blend); }

    // From the start, also when already playing. A disabled or inactive source does not play.
    bool Play();
    void Stop() { m_Player.Stop(); }
    bool IsPlaying() const { return m_Player.IsPlaying(); }
    float Time() const { return m_Player.Time(); }
    SoundPlayer& Player() { return m_Player; }

    void Configure(const Properties& props) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    SoundPlayer m_Player;
    bool m_PlayOnAwake = true;
};

}  // namespace mg

#pragma once
// One sound: a clip with loop, volume, pitch, spatial blend and a world position. It holds output
// sources only while it plays; a finished one-shot gives them back at the next AudioSystem::Update,
// a loop keeps them until stopped. Spatial blend mixes a flat copy at the listener (gain
// 1 - blend) with a positioned one (gain blend); each half takes a source only when it is heard.
#include "platform/audio/AudioClip.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>

namespace mg {

class AudioSystem;

class SoundPlayer {
public:
    // With no system (a scene run without audio) the player keeps its settings and plays nothing.
    explicit SoundPlayer(AudioSystem* system);
    AudioSystem* System() const { return m_System; }
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // A new clip stops the old one.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return m_Clip; }
    // A loop plays the clip from its start once, then repeats the clip's loop points (see AudioClip).
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop);
    // 0..1; out-of-range values clamp and non-numbers are ignored, like the other setters.
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);
    // 0..3 (0 holds the sound where it is).
    float Pitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    // 0 flat, 1 fully positioned.
    float SpatialBlend() const { return m_SpatialBlend; }
    void SetSpatialBlend(float blend);
    const glm::vec3& Position() const { return m_Position; }
    void SetPosition(const glm::vec3& world);
    // Where the sound is, asked when it starts and at every AudioSystem::Update while it plays (a
    // scene object's world position).
    void Follow(std::function<glm::vec3()> position) { m_Follow = std::move(position); }

    // What the player belongs to (its scene), so a scene's sounds can be stopped together.
    const void* Scope() const { return m_Scope; }
    void SetScope(const void* scope) { m_Scope = scope; }

    // Plays from the start (again, when already playing). False when there is nothing to play or
    // every output source is busy; then nothing else is stopped to make room.
    bool Play();
    void Stop();
    bool IsPlaying() const;
    float Time() const;  // seconds into the clip
    int SourceCount() const { return (m_Sources[0] ? 1 : 0) + (m_Sources[1] ? 1 : 0); }

private:
    friend class AudioSystem;
    enum Half { Flat = 0, Positioned = 1 };

    // Called by the system each frame; gives back the sources of a finished one-shot.
    void Poll();
    void RefreshPosition();
    void Detach();
    bool Needs(Half half) const;
    SourceParams ParamsFor(Half half) const;
    void Apply();
    void ReleaseSources();

    AudioSystem* m_System;
    std::shared_ptr<const AudioClip> m_Clip;
    bool m_Loop = false;
    float m_Volume = 1, m_Pitch = 1, m_SpatialBlend = 0;
    glm::vec3 m_Position{0.0f};
    std::function<glm::vec3()> m_Follow;
    const void* m_Scope = nullptr;
    uint32_t m_Sources[2] = {0, 0};
    bool m_Playing = false;
};

}  // namespace mg

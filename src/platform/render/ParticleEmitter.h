#pragma once
// A particle effect on a scene object: a burst each time the object is switched on (a muzzle flash,
// an explosion) and, with an emit rate, a steady stream while it is on (smoke). Particles live in
// world space, so a moving tank leaves its smoke behind.
//
// Layout settings: "preset" ("muzzleFlash" | "smoke" | "explosion" | "sparks"), "burst" (count on
// switch-on), "playOnEnable", "emitRate", "maxParticles", "lifetime" [min, max], "speed" [min, max],
// "spread", "size" [start, end], "colorStart", "colorEnd", "gravity", "drag".
#include "platform/engine/Component.h"
#include "platform/render/Particles.h"

#include <optional>

namespace mg {

class Time;

class ParticleEmitter : public Component {
public:
    void Configure(const Properties& props) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetSettings(const ParticleSettings& settings);
    ParticleSystem& System();
    const ParticleSystem* SystemIfMade() const { return m_System ? &*m_System : nullptr; }

    // A burst from the object's position along its forward axis.
    void Emit(int count);
    void Play();
    void Stop();

    int burst = 0;
    bool playOnEnable = true;

private:
    const Time* m_Time = nullptr;
    ParticleSettings m_Settings = ParticlePresets::Smoke();
    std::optional<ParticleSystem> m_System;
};

}  // namespace mg

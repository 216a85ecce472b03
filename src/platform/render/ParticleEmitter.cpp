/*
 * Ties a particle simulation to an object, with settings from the layout and position and
 * direction from the transform. System() builds the simulation from m_Settings on first use.
 * Configure changes only m_Settings, so it has to run before that, while SetSettings updates both.
 * Enabling can start the effect, Update steps it, and disabling empties it.
 */
#include "platform/render/ParticleEmitter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

#include <functional>

namespace mg {

void ParticleEmitter::Configure(const Properties& props)
{
    // The preset goes first because it replaces all settings; the keys below then override single
    // values.
    if (props.Has("preset")) {
        const std::string preset = props.String("preset");
        if (preset == "muzzleFlash")
            m_Settings = ParticlePresets::MuzzleFlash();
        else if (preset == "smoke")
            m_Settings = ParticlePresets::Smoke();
        else if (preset == "explosion")
            m_Settings = ParticlePresets::Explosion();
        else if (preset == "sparks")
            m_Settings = ParticlePresets::Sparks();
        else
            props.Error(Str("unknown particle preset \"", preset, "\""));
        // Bursting presets fire on switch-on unless told otherwise.
        if (preset != "smoke")
            burst = m_Settings.maxParticles / 2;
    }
    ParticleSettings& s = m_Settings;
    // A known bursting preset with maxParticles 60 has set burst to 30 by now; the "maxParticles"
    // key is read later and does not change that.
    burst = props.Int("burst", burst);
    playOnEnable = props.Bool("playOnEnable", playOnEnable);
    s.emitRate = props.Float("emitRate", s.emitRate);
    s.maxParticles = props.Int("maxParticles", s.maxParticles);
    // An absent key yields no numbers and keeps both values; any other count but two is reported
    // and changes neither.
    auto pair = [&](const char* key, float& a, float& b) {
        const std::vector<float> v = props.Floats(key);
        if (v.size() == 2) {
            a = v[0];
            b = v[1];
        } else if (!v.empty()) {
            props.Error(Str("\"", key, "\" needs two numbers"));
        }
    };
    pair("lifetime", s.lifetimeMin, s.lifetimeMax);
    pair("speed", s.speedMin, s.speedMax);
    pair("size", s.sizeStart, s.sizeEnd);
    s.spreadDegrees = props.Float("spread", s.spreadDegrees);
    s.colorStart = props.Vec4("colorStart", s.colorStart);
    s.colorEnd = props.Vec4("colorEnd", s.colorEnd);
    s.gravity = props.Vec3("gravity", s.gravity);
    s.drag = props.Float("drag", s.drag);
}

void ParticleEmitter::SetSettings(const ParticleSettings& settings)
{
    m_Settings = settings;
    if (m_System)
        m_System->EditSettings() = settings;
}

// Built on demand, so Emit or Play also work before Awake. The final `| 1u` makes the seed odd and
// so never zero: a hash of 6 becomes 7.
ParticleSystem& ParticleEmitter::System()
{
    // Seeded from the object's path: the same effect looks the same on every run.
    if (!m_System)
        m_System.emplace(m_Settings, std::hash<std::string>{}(Owner().Path()) | 1u);
    return *m_System;
}

void ParticleEmitter::Awake()
{
    m_Time = Require<Time>();
    System();
}

void ParticleEmitter::OnEnable()
{
    if (!playOnEnable)
        return;
    // The burst and the steady emission are independent, so an effect may have either or both.
    if (burst > 0)
        Emit(burst);
    if (m_Settings.emitRate > 0)
        Play();
}

void ParticleEmitter::OnDisable()
{
    // Clearing as well as stopping leaves no old particles to reappear at the next enable.
    Stop();
    System().Clear();
}

void ParticleEmitter::Emit(int count)
{
    const Transform& t = GetTransform();
    System().Emit(count, t.Position(), t.Forward());
}

void ParticleEmitter::Play() { System().Play(); }
void ParticleEmitter::Stop() { System().Stop(); }

void ParticleEmitter::Update()
{
    const Transform& t = GetTransform();
    ParticleSystem& system = System();
    // Placed before the step, so it runs with this frame's position and direction; without a Time
    // the step has zero length.
    system.SetEmitter(t.Position(), t.Forward());
    system.Update(m_Time ? m_Time->DeltaTime() : 0.0f);
}

}  // namespace mg

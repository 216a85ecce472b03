/*
 * Ages an effect every frame and gives its object back when it has played out. The age drives both
 * decisions: crossing the duration stops the emitters, and from then on Over() is asked until the
 * sounds and particles have ended. OnEnable zeroes the age, so a reused object starts from the
 * beginning.
 */
#include "platform/weapons/PooledEffect.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleEmitter.h"

namespace mg {

void PooledEffect::Configure(const Properties& props)
{
    m_Duration = props.Float("duration", m_Duration);
    m_Lifetime = props.Float("lifetime", m_Lifetime);
}

void PooledEffect::Awake() { m_Time = Require<Time>(); }

bool PooledEffect::Over() const
{
    // An emitter that has made no particle system yet counts as finished.
    for (const ParticleEmitter* emitter : Owner().GetComponentsInChildren<ParticleEmitter>())
        if (const ParticleSystem* system = emitter->SystemIfMade(); system && !system->Finished())
            return false;
    for (const AudioSource* source : Owner().GetComponentsInChildren<AudioSource>())
        if (source->IsPlaying())
            return false;
    return true;
}

void PooledEffect::Update()
{
    const float before = m_Age;
    m_Age += m_Time ? m_Time->DeltaTime() : 0.0f;
    // Comparing the age before and after makes this happen once per use: with a duration of 2, the
    // step from 1.99 to 2.01 stops the emitters and the next one does not.
    if (m_Duration > 0 && before < m_Duration && m_Age >= m_Duration)
        for (ParticleEmitter* emitter : Owner().GetComponentsInChildren<ParticleEmitter>())
            emitter->Stop();
    if (m_Age < m_Lifetime && (m_Age < m_Duration || !Over()))
        return;
    Scene& scene = GetScene();
    if (!scene.Pool().Return(Owner()))
        scene.Destroy(Owner());
}

}  // namespace mg

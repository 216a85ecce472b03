/*
 * Ties a SoundPlayer to a component's life: construction binds it to the current registry's audio
 * system, Configure applies the template settings, Awake gives it a scene and a position to
 * follow, and disabling or destroying stops it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Templates.h"

namespace mg {

AudioSource::AudioSource() : m_Player(Registry::Current().Find<AudioSystem>()) {}

void AudioSource::Configure(const Properties& props)
{
    if (props.Has("clip"))
        if (AudioSystem* audio = m_Player.System())
            m_Player.SetClip(audio->LoadClip(props.String("clip")));
    // Each current value is its own fallback, so a key left out of the properties changes nothing.
    m_Player.SetLoop(props.Bool("loop", m_Player.Loop()));
    m_PlayOnAwake = props.Bool("playOnAwake", m_PlayOnAwake);
    m_Player.SetVolume(props.Float("volume", m_Player.Volume()));
    m_Player.SetPitch(props.Float("pitch", m_Player.Pitch()));
    m_Player.SetSpatialBlend(props.Float("spatialBlend", m_Player.SpatialBlend()));
}

void AudioSource::Awake()
{
    if (!m_Player.System())
        ReportMissingService(typeid(AudioSystem));
    // The scene's address is the key that StopScope compares when the scene unloads.
    m_Player.SetScope(&GetScene());
    m_Player.Follow([this] { return GetTransform().Position(); });
}

bool AudioSource::Play()
{
    if (!IsActiveAndEnabled())
        return false;
    return m_Player.Play();
}

void AudioSource::OnEnable()
{
    if (m_PlayOnAwake && m_Player.Clip())
        m_Player.Play();
}

void AudioSource::OnDisable() { m_Player.Stop(); }

void AudioSource::OnDestroy() { m_Player.Stop(); }

}  // namespace mg

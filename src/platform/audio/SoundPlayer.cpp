/*
 * Turns one sound's settings into up to two output sources, borrowed from the AudioSystem. Play
 * acquires the halves that the blend needs and starts them, the loop, volume, pitch and blend
 * setters reshape a running sound through Apply, and Stop hands the sources back. In m_Sources 0
 * means none held. m_Playing stays true after a one-shot has run out, until Poll notices and calls
 * Stop. After Detach the player only stores settings.
 */
#include "platform/audio/SoundPlayer.h"

#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace mg {

SoundPlayer::SoundPlayer(AudioSystem* system) : m_System(system)
{
    if (m_System)
        m_System->Register(this);
}

SoundPlayer::~SoundPlayer()
{
    Stop();
    if (m_System)
        m_System->Unregister(this);
}

void SoundPlayer::SetClip(std::shared_ptr<const AudioClip> clip)
{
    if (clip == m_Clip)
        return;
    // Stops before the swap, so the sources are given back while the clip they were playing is
    // still held here.
    Stop();
    m_Clip = std::move(clip);
}

void SoundPlayer::SetLoop(bool loop)
{
    m_Loop = loop;
    Apply();
}

void SoundPlayer::SetVolume(float volume)
{
    if (!std::isfinite(volume))
        return;
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    Apply();
}

void SoundPlayer::SetPitch(float pitch)
{
    if (!std::isfinite(pitch))
        return;
    m_Pitch = std::clamp(pitch, 0.0f, 3.0f);
    Apply();
}

void SoundPlayer::SetSpatialBlend(float blend)
{
    if (!std::isfinite(blend))
        return;
    m_SpatialBlend = std::clamp(blend, 0.0f, 1.0f);
    Apply();
}

void SoundPlayer::SetPosition(const glm::vec3& world)
{
    if (!std::isfinite(world.x) || !std::isfinite(world.y) || !std::isfinite(world.z))
        return;
    m_Position = world;
    if (m_Playing && m_System && m_Sources[Positioned])
        m_System->Backend().SetSource(m_Sources[Positioned], ParamsFor(Positioned));
}

bool SoundPlayer::Needs(Half half) const { return half == Flat ? m_SpatialBlend < 1.0f : m_SpatialBlend > 0.0f; }

// Dereferences m_Clip, so a clip must be set. Play checks for one before m_Playing becomes true,
// and SetClip stops the sound before replacing it, so a playing sound has a clip.
SourceParams SoundPlayer::ParamsFor(Half half) const
{
    SourceParams p;
    p.buffer = half == Flat ? m_Clip->FlatBuffer() : m_Clip->PositionedBuffer();
    p.gain = m_Volume * (half == Flat ? 1.0f - m_SpatialBlend : m_SpatialBlend);
    p.pitch = m_Pitch;
    p.loop = m_Loop;
    p.relative = half == Flat;
    p.position = m_Position;
    return p;
}

bool SoundPlayer::Play()
{
    if (!m_System || !m_Clip)
        return false;
    if (m_Follow)
        m_Position = m_Follow();
    // Sources are acquired before any of them starts. A new sound that can't get one gives back
    // what it took and fails, whereas a replay carries on with the halves it holds.
    const bool wasPlaying = m_Playing;
    for (Half half : {Flat, Positioned}) {
        if (!Needs(half) || m_Sources[half])
            continue;
        if (auto source = m_System->AcquireSource()) {
            m_Sources[half] = *source;
        } else if (!wasPlaying) {
            ReleaseSources();
            m_System->NoteSkipped(*m_Clip);
            return false;
        }
    }
    AudioBackend& backend = m_System->Backend();
    for (Half half : {Flat, Positioned}) {
        if (!m_Sources[half])
            continue;
        if (!Needs(half)) {
            m_System->ReleaseSource(m_Sources[half]);
            m_Sources[half] = 0;
            continue;
        }
        backend.SetSource(m_Sources[half], ParamsFor(half));
        backend.Play(m_Sources[half], 0);
    }
    m_Playing = true;
    m_System->NoteStarted(*m_Clip);
    return true;
}

void SoundPlayer::Stop()
{
    ReleaseSources();
    m_Playing = false;
}

void SoundPlayer::ReleaseSources()
{
    for (uint32_t& source : m_Sources)
        if (source) {
            if (m_System)
                m_System->ReleaseSource(source);
            source = 0;
        }
}

void SoundPlayer::Apply()
{
    if (!m_Playing || !m_System)
        return;
    AudioBackend& backend = m_System->Backend();
    // A half that becomes audible mid-sound joins at the other half's position; a finished
    // one-shot waiting for Poll must not start again.
    const bool audible = IsPlaying();
    // Read before the loop, because releasing a source loses its offset. Going from blend 0 to 1
    // at 3 s frees the flat source, then starts the positioned one at 3 s.
    const float offset = Time();
    for (Half half : {Flat, Positioned}) {
        uint32_t& source = m_Sources[half];
        if (!Needs(half)) {
            if (source) {
                m_System->ReleaseSource(source);
                source = 0;
            }
            continue;
        }
        if (!source) {
            if (!audible)
                continue;
            auto acquired = m_System->AcquireSource();
            if (!acquired)
                continue;
            source = *acquired;
            backend.SetSource(source, ParamsFor(half));
            backend.Play(source, offset);
            continue;
        }
        backend.SetSource(source, ParamsFor(half));
    }
}

bool SoundPlayer::IsPlaying() const
{
    if (!m_Playing || !m_System)
        return false;
    // A loop counts as playing even if it holds no source, so Poll leaves it alone and a later
    // Apply can still bring in the missing half.
    if (m_Loop)
        return true;
    for (uint32_t source : m_Sources)
        if (source && m_System->Backend().IsPlaying(source))
            return true;
    return false;
}

float SoundPlayer::Time() const
{
    if (!m_System)
        return 0;
    // Both halves play the same clip in step, so the first one held answers for both.
    for (uint32_t source : m_Sources)
        if (source)
            return m_System->Backend().Offset(source);
    return 0;
}

void SoundPlayer::RefreshPosition()
{
    if (m_Follow && m_Playing && m_Sources[Positioned])
        SetPosition(m_Follow());
}

void SoundPlayer::Poll()
{
    if (m_Playing && !m_Loop && !IsPlaying())
        Stop();
}

// Silences the sources on the backend without returning them to the system, then forgets the
// system. The destructor therefore neither releases nor unregisters anything afterwards.
void SoundPlayer::Detach()
{
    if (m_System)
        for (uint32_t source : m_Sources)
            if (source)
                m_System->Backend().Stop(source);
    m_Sources[0] = m_Sources[1] = 0;
    m_Playing = false;
    m_System = nullptr;
}

}  // namespace mg

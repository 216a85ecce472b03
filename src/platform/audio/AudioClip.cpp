/*
 * Builds a playable sound from decoded audio: one buffer with the original channels for flat
 * playback and a mono one for positioned playback, both made and later freed through the same
 * backend.
 */
#include "platform/audio/AudioClip.h"

#include "platform/engine/Log.h"

namespace mg {

std::shared_ptr<AudioClip> AudioClip::Create(std::string path, const PcmData& pcm,
                                             std::shared_ptr<AudioBackend> backend)
{
    if (!backend || pcm.Frames() == 0)
        return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_Path = std::move(path);
    clip->m_Length = pcm.Seconds();
    // Frames over frames per second gives seconds: a loop start at frame 22050 with a rate of
    // 44100 is 0.5.
    clip->m_LoopStart = static_cast<float>(pcm.loopStart) / static_cast<float>(pcm.sampleRate);
    clip->m_LoopEnd = static_cast<float>(pcm.LoopEndFrame()) / static_cast<float>(pcm.sampleRate);
    clip->m_Channels = pcm.channels;
    clip->m_Frequency = pcm.sampleRate;
    clip->m_Backend = std::move(backend);
    clip->m_FlatBuffer = clip->m_Backend->CreateBuffer(pcm);
    clip->m_PositionedBuffer =
        pcm.channels == 1 ? clip->m_FlatBuffer : clip->m_Backend->CreateBuffer(DownmixToMono(pcm));
    if (!clip->m_FlatBuffer || !clip->m_PositionedBuffer) {
        LogError("audio: the output refused the sound ", clip->m_Path);
        return nullptr;  // the destructor frees what was made
    }
    return clip;
}

// The clip shares ownership of the backend, so it still exists here. A mono sound uses one buffer
// in both roles, which must be deleted once.
AudioClip::~AudioClip()
{
    if (!m_Backend)
        return;
    if (m_PositionedBuffer && m_PositionedBuffer != m_FlatBuffer)
        m_Backend->DeleteBuffer(m_PositionedBuffer);
    if (m_FlatBuffer)
        m_Backend->DeleteBuffer(m_FlatBuffer);
}

}  // namespace mg

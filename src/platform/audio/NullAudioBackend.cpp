/*
 * Imitates an output by bookkeeping alone: a buffer is reduced to its length and loop points in
 * seconds, and a source to its settings, a playing flag and an offset. Play places the offset,
 * Advance moves it and decides when a sound loops or ends, and IsPlaying and Offset report the
 * result. Unknown source ids are tolerated and read as stopped at 0.
 */
#include "platform/audio/NullAudioBackend.h"

#include <cmath>

namespace mg {

NullAudioBackend::NullAudioBackend(std::string reason, int sourceCapacity)
    : m_Reason(std::move(reason)), m_Capacity(sourceCapacity > 0 ? sourceCapacity : kDefaultSources)
{
}

uint32_t NullAudioBackend::CreateBuffer(const PcmData& pcm)
{
    // Ids count up from 1, which leaves 0 free to mean no buffer.
    const uint32_t id = m_NextBuffer++;
    // A missing rate becomes 1 to avoid dividing by zero. At 22050 Hz, 44100 frames last 2
    // seconds.
    const double rate = pcm.sampleRate > 0 ? pcm.sampleRate : 1.0;
    m_Buffers[id] = Buffer{static_cast<double>(pcm.Frames()) / rate, static_cast<double>(pcm.loopStart) / rate,
                           static_cast<double>(pcm.LoopEndFrame()) / rate};
    return id;
}

std::optional<uint32_t> NullAudioBackend::CreateSource()
{
    if (static_cast<int>(m_Sources.size()) >= m_Capacity)
        return std::nullopt;
    const uint32_t id = m_NextSource++;
    m_Sources[id] = Source{};
    return id;
}

void NullAudioBackend::SetSource(uint32_t source, const SourceParams& params)
{
    if (auto it = m_Sources.find(source); it != m_Sources.end())
        it->second.params = params;
}

void NullAudioBackend::Play(uint32_t source, float offsetSeconds)
{
    auto it = m_Sources.find(source);
    if (it == m_Sources.end())
        return;
    const Buffer* buffer = FindBuffer(it->second.params.buffer);
    // The buffer must already be set through SetSource; without one, or with an empty one, the
    // source stays stopped.
    it->second.playing = buffer && buffer->length > 0;
    it->second.offset = offsetSeconds > 0 ? offsetSeconds : 0;
}

void NullAudioBackend::Stop(uint32_t source)
{
    if (auto it = m_Sources.find(source); it != m_Sources.end()) {
        it->second.playing = false;
        it->second.offset = 0;
    }
}

bool NullAudioBackend::IsPlaying(uint32_t source) const
{
    auto it = m_Sources.find(source);
    return it != m_Sources.end() && it->second.playing;
}

float NullAudioBackend::Offset(uint32_t source) const
{
    auto it = m_Sources.find(source);
    return it == m_Sources.end() ? 0.0f : static_cast<float>(it->second.offset);
}

void NullAudioBackend::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3&)
{
    m_ListenerPosition = position;
    m_ListenerForward = forward;
}

const NullAudioBackend::Buffer* NullAudioBackend::FindBuffer(uint32_t buffer) const
{
    auto it = m_Buffers.find(buffer);
    return it == m_Buffers.end() ? nullptr : &it->second;
}

void NullAudioBackend::Advance(float deltaTime)
{
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(deltaTime > 0))
        return;
    for (auto& [id, s] : m_Sources) {
        if (!s.playing)
            continue;
        const Buffer* buffer = FindBuffer(s.params.buffer);
        // A buffer deleted during play ends the sound at the next step.
        if (!buffer) {
            s.playing = false;
            continue;
        }
        s.offset += static_cast<double>(deltaTime) * s.params.pitch;
        // A loop turns round at its end point; a one-shot plays to the end of the buffer.
        const double end = s.params.loop ? buffer->loopEnd : buffer->length;
        if (s.offset < end)
            continue;
        // The remainder carries the overshoot into the loop, however long the step was: with a
        // loop from 2 to 5 and an offset of 12, the result is 2 + fmod(10, 3) = 3. A loop without
        // length would make the divisor zero, so it ends like a one-shot.
        if (s.params.loop && end > buffer->loopStart) {
            s.offset = buffer->loopStart + std::fmod(s.offset - buffer->loopStart, end - buffer->loopStart);
        } else {
            s.playing = false;
            s.offset = 0;
        }
    }
}

const SourceParams* NullAudioBackend::Params(uint32_t source) const
{
    auto it = m_Sources.find(source);
    return it == m_Sources.end() ? nullptr : &it->second.params;
}

}  // namespace mg

#pragma once
// What the audio layer asks of an output: buffers of decoded sound and a limited number of sources
// that play them. OpenAlBackend speaks to OpenAL Soft; NullAudioBackend keeps the same state with no
// device at all (headless runs, tests, a machine without sound), advancing by the frame time.
#include "platform/audio/PcmData.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace mg {

struct SourceParams {
    uint32_t buffer = 0;
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool relative = false;     // true: at the listener, unattenuated (the flat half of a sound)
    glm::vec3 position{0.0f};  // world, engine axes (+Z forward)
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "OpenAL Soft (<device>)" or "no output (<why>)", for the log and diagnostics.
    virtual std::string Name() const = 0;
    // How many sources can exist at once.
    virtual int SourceCapacity() const = 0;

    // 0 when the buffer cannot be made. A source that loops the buffer plays it from its start once and
    // then repeats the buffer's loop points.
    virtual uint32_t CreateBuffer(const PcmData& pcm) = 0;
    virtual void DeleteBuffer(uint32_t buffer) = 0;

    // Nothing when the output has no source left.
    virtual std::optional<uint32_t> CreateSource() = 0;
    virtual void SetSource(uint32_t source, const SourceParams& params) = 0;
    virtual void Play(uint32_t source, float offsetSeconds) = 0;
    virtual void Stop(uint32_t source) = 0;
    virtual bool IsPlaying(uint32_t source) const = 0;
    virtual float Offset(uint32_t source) const = 0;  // seconds into the buffer

    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) = 0;
    // Called once a frame with the real (unscaled) frame time.
    virtual void Advance(float deltaTime) = 0;
};

}  // namespace mg

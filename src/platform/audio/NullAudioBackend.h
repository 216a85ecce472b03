#pragma once
// An output with no device: sources keep their settings and play position, and time moves only when
// Advance is called, so headless runs and tests see sounds start, loop and finish deterministically.
#include "platform/audio/AudioBackend.h"

#include <unordered_map>

namespace mg {

class NullAudioBackend : public AudioBackend {
public:
    static constexpr int kDefaultSources = 256;  // what OpenAL Soft offers by default

    explicit NullAudioBackend(std::string reason = "headless", int sourceCapacity = kDefaultSources);

    std::string Name() const override { return "no output (" + m_Reason + ")"; }
    int SourceCapacity() const override { return m_Capacity; }
    uint32_t CreateBuffer(const PcmData& pcm) override;
    void DeleteBuffer(uint32_t buffer) override { m_Buffers.erase(buffer); }
    std::optional<uint32_t> CreateSource() override;
    void SetSource(uint32_t source, const SourceParams& params) override;
    void Play(uint32_t source, float offsetSeconds) override;
    void Stop(uint32_t source) override;
    bool IsPlaying(uint32_t source) const override;
    float Offset(uint32_t source) const override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
    void Advance(float deltaTime) override;

    // For tests: what a source was last told, and where the listener is.
    const SourceParams* Params(uint32_t source) const;
    glm::vec3 ListenerPosition() const { return m_ListenerPosition; }
    glm::vec3 ListenerForward() const { return m_ListenerForward; }
    int BufferCount() const { return static_cast<int>(m_Buffers.size()); }

private:
    struct Source {
        SourceParams params;
        bool playing = false;
        double offset = 0;
    };
    struct Buffer {
        double length = 0, loopStart = 0, loopEnd = 0;  // seconds
    };
    const Buffer* FindBuffer(uint32_t buffer) const;

    std::string m_Reason;
    int m_Capacity;
    uint32_t m_NextBuffer = 1, m_NextSource = 1;
    std::unordered_map<uint32_t, Buffer> m_Buffers;
    std::unordered_map<uint32_t, Source> m_Sources;
    glm::vec3 m_ListenerPosition{0.0f}, m_ListenerForward{0, 0, 1};
};

}  // namespace mg

#pragma once
// A decoded sound ready to play, shared by every player that uses it. A missing clip is a null
// pointer, and playing it plays nothing.
#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace mg {

class AudioClip {
public:
    // Null when the output will not take the sound (logged).
    static std::shared_ptr<AudioClip> Create(std::string path, const PcmData& pcm,
                                             std::shared_ptr<AudioBackend> backend);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return m_Path; }
    float Length() const { return m_Length; }  // seconds
    // Where a looping player repeats from and to, in seconds: [0, Length()) unless the sound has loop
    // points (music: the intro plays once, then the body repeats).
    float LoopStart() const { return m_LoopStart; }
    float LoopEnd() const { return m_LoopEnd; }
    int Channels() const { return m_Channels; }
    int Frequency() const { return m_Frequency; }

    // The clip as recorded, for the flat half of a sound; and in mono, for the positioned half (the
    // same buffer when the clip is mono).
    uint32_t FlatBuffer() const { return m_FlatBuffer; }
    uint32_t PositionedBuffer() const { return m_PositionedBuffer; }

private:
    AudioClip() = default;

    std::string m_Path;
    float m_Length = 0, m_LoopStart = 0, m_LoopEnd = 0;
    int m_Channels = 0, m_Frequency = 0;
    uint32_t m_FlatBuffer = 0, m_PositionedBuffer = 0;
    std::shared_ptr<AudioBackend> m_Backend;  // buffers die before their output
};

}  // namespace mg

#pragma once
// Decoded sound: interleaved signed 16-bit samples, one or two channels, and where a loop of it repeats.
// A looping player plays from the first frame once, then repeats [loopStart, loopEnd): music plays its
// intro once and then its body. Without loop points the whole clip repeats.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mg {

struct PcmData {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    size_t loopStart = 0;  // frames
    size_t loopEnd = 0;    // frames, one past the last looped one; 0 for the end of the clip

    size_t LoopEndFrame() const { return loopEnd > 0 ? loopEnd : Frames(); }
    bool HasLoopPoints() const { return loopStart > 0 || LoopEndFrame() < Frames(); }

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float Seconds() const { return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0; }
};

// RIFF WAVE: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or extensible headers, one or
// two channels; the first forward loop of a sampler ("smpl") chunk gives the loop points (a loop that
// does not fit the data is ignored). On failure `error` says what is wrong.
std::optional<PcmData> DecodeWav(std::span<const uint8_t> bytes, std::string& error);
// Ogg Vorbis, one or two channels.
std::optional<PcmData> DecodeOgg(std::span<const uint8_t> bytes, std::string& error);
// Picks the decoder by content, not by name.
std::optional<PcmData> DecodeSound(std::span<const uint8_t> bytes, std::string& error);
// A positioned sound must be mono; stereo is averaged.
PcmData DownmixToMono(const PcmData& pcm);

}  // namespace mg

#pragma once
// Small helpers shared by the audio tests.
#include "platform/audio/PcmData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mgtest {

// A 16-bit tone of the given length.
mg::PcmData Tone(float seconds, int rate = 8000, int channels = 1);

// A RIFF WAVE file: header fields as given, `data` copied as the data chunk.
std::vector<uint8_t> WavFile(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                             const std::vector<uint8_t>& data, bool extensible = false);

// A sampler ("smpl") chunk with one loop of the given type over frames first..last (both played).
std::vector<uint8_t> SamplerChunk(uint32_t first, uint32_t last, uint32_t type = 0);

}  // namespace mgtest

#pragma once
// 16-bit PCM RIFF WAVE output.
#include "tools/soundgen/synth/Signal.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

// Samples beyond +-1 are clamped, the rest rounded to the nearest step.
std::vector<uint8_t> EncodeWav(const Clip& clip);
// Writes through a temporary file and a rename, so a failed build never leaves half a clip behind.
bool WriteWav(const std::filesystem::path& file, const Clip& clip, std::string& error);

}  // namespace soundgen

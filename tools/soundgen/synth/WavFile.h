#pragma once
// 16-bit PCM RIFF WAVE files; a clip's loop points go into a sampler ("smpl") chunk.
#include "tools/soundgen/synth/Signal.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace soundgen {

// Samples beyond +-1 are clamped, the rest rounded to the nearest step.
std::vector<uint8_t> EncodeWav(const Clip& clip);
// Reads a file back the way the game does; nothing (and `error` set) when it is missing or unreadable.
std::optional<Clip> ReadWav(const std::filesystem::path& file, std::string& error);
// Writes through a temporary file and a rename, so a failed build never leaves half a clip behind.
bool WriteWav(const std::filesystem::path& file, const Clip& clip, std::string& error);

}  // namespace soundgen

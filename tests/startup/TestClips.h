#pragma once
// Sound clips made on the spot, for tests that need a resource to play.
#include <filesystem>
#include <string>

namespace startuptest {

// A mono 16-bit WAV of a quiet tone, `seconds` long.
std::string ToneWav(float seconds, int rate = 8000);
// Writes it as "<root>/<path>.wav", the resource path `path`.
void WriteClip(const std::filesystem::path& root, const std::string& path, float seconds);

}  // namespace startuptest

/*
 * Builds small WAV files in memory, header first and then a sine tone, and writes them where a
 * resource root will find them.
 */
#include "tests/startup/TestClips.h"

#include "tests/support/TestSupport.h"

#include <cmath>
#include <cstdint>

namespace startuptest {

namespace {
// Appends the low `bytes` bytes of `v`, lowest first, as WAV requires: 8036 in four bytes becomes
// 64 1F 00 00.
void Put(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

std::string ToneWav(float seconds, int rate)
{
    const auto frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    std::string out = "RIFF";
    // Size of all that follows this field: half a second at 8000 Hz is 4000 frames, so 36 + 8000 =
    // 8036.
    Put(out, 36 + frames * 2, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, static_cast<uint32_t>(rate), 4);
    Put(out, static_cast<uint32_t>(rate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i)
        Put(out, static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(0.05 * i))), 2);
    return out;
}

void WriteClip(const std::filesystem::path& root, const std::string& path, float seconds)
{
    const auto file = root / (path + ".wav");
    std::filesystem::create_directories(file.parent_path());
    mgtest::WriteFile(file, ToneWav(seconds));
}

}  // namespace startuptest

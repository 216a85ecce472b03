/*
 * Converts clips to 16-bit WAV bytes and back, and stores them on disk. WriteWav checks the
 * format, has EncodeWav build the whole file in memory, then writes it beside the target and
 * renames it. ReadWav leaves the parsing to mg::DecodeWav and only rescales the samples. Failures
 * come back as an empty or false result with a message in `error`.
 */
#include "tools/soundgen/synth/WavFile.h"

#include "platform/audio/PcmData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace soundgen {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Low half first, giving the little-endian order RIFF needs: 0x12345678 is stored as 78 56 34 12.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Clip& clip)
{
    const auto channels = static_cast<uint32_t>(clip.channels);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    const auto dataBytes = static_cast<uint32_t>(clip.Frames() * channels * 2);
    // This test also ensures that loopEnd is at least 1 where 1 is subtracted from it below.
    const bool loop = clip.loopEnd > clip.loopStart;
    const uint32_t samplerBytes = loop ? 8 + 36 + 24 : 0;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes + samplerBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size. A mono clip of 100 frames has 200
    // data bytes, so this is 236, or 304 with the 68-byte sampler chunk.
    Put32(out, 36 + dataBytes + samplerBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (size_t i = 0; i < clip.Frames() * channels; ++i) {
        const float v = std::clamp(clip.samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both extremes within 16 bits: 1.0 becomes 32767 and -1.0 becomes
        // -32767.
        const auto s = static_cast<int16_t>(std::lround(v * 32767.0f));
        Put16(out, static_cast<uint16_t>(s));
    }
    if (loop) {
        PutTag(out, "smpl");
        Put32(out, 36 + 24);
        Put32(out, 0);                                  // manufacturer
        Put32(out, 0);                                  // product
        Put32(out, static_cast<uint32_t>(1e9 / rate));  // sample period in nanoseconds
        Put32(out, 60);                                 // unity note
        for (int i = 0; i < 3; ++i)
            Put32(out, 0);  // pitch fraction, SMPTE format and offset
        Put32(out, 1);      // one loop
        Put32(out, 0);      // no sampler data
        Put32(out, 0);      // cue point id
        Put32(out, 0);      // forward
        Put32(out, static_cast<uint32_t>(clip.loopStart));
        // The clip's end is exclusive but the chunk's is inclusive: a loop over [100, 200) is
        // stored as 100 and 199.
        Put32(out, static_cast<uint32_t>(clip.loopEnd - 1));  // the last frame played
        Put32(out, 0);                                        // fraction
        Put32(out, 0);                                        // repeat forever
    }
    return out;
}

std::optional<Clip> ReadWav(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto pcm = mg::DecodeWav(bytes, error);
    if (!pcm)
        return std::nullopt;
    Clip clip;
    clip.sampleRate = pcm->sampleRate;
    clip.channels = pcm->channels;
    clip.samples.reserve(pcm->samples.size());
    // Dividing by 32768 maps the lowest value, -32768, to exactly -1.
    for (int16_t s : pcm->samples)
        clip.samples.push_back(static_cast<float>(s) / 32768.0f);
    clip.loopStart = pcm->loopStart;
    clip.loopEnd = pcm->loopEnd;
    return clip;
}

bool WriteWav(const std::filesystem::path& file, const Clip& clip, std::string& error)
{
    // EncodeWav divides by the rate and casts both fields to unsigned without checking them, so
    // bad values have to be stopped here.
    if (clip.channels < 1 || clip.channels > 2 || clip.sampleRate <= 0) {
        error = "bad clip format";
        return false;
    }
    const auto bytes = EncodeWav(clip);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // Staying in the target's folder keeps the rename within one file system.
    auto temp = file;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing before the test flushes the buffer, so a full disk shows up as a failure here.
        // It also releases the file before it is removed or renamed.
        out.close();
        if (!out) {
            error = "cannot write " + temp.string();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is built first because the remove below overwrites `ec`.
        error = "cannot rename " + temp.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace soundgen

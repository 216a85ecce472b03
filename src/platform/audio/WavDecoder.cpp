/*
 * Turns the bytes of a RIFF WAVE file into interleaved 16-bit samples, and holds the choice
 * between decoders and the stereo-to-mono mix. DecodeWav checks the twelve header bytes,
 * ReadChunks collects a WavLayout from the chunks in whatever order they come, Playable turns down
 * layouts the conversion cannot handle, and Sample then converts one value at a time. That order
 * matters: the conversion divides by the block size and trusts the bit depth, which Playable has
 * checked by then. The layout's data span points into the caller's bytes, so these must stay alive
 * until decoding ends.
 */
#include "platform/audio/PcmData.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace mg {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built from single bytes, so neither the alignment of p nor the byte order of the machine
// matters: 0x34 0x12 gives 0x1234.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p)
{
    // Each byte is widened to unsigned first, so a top byte of 0x80 or more is not shifted into
    // the sign bit of an int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Reads four bytes from both sides, so the caller checks that p has them and a tag is written with
// its padding, as in "fmt ".
bool Tag(const uint8_t* p, std::string_view tag) { return std::memcmp(p, tag.data(), 4) == 0; }

// Needs bits / 8 readable bytes at p and a format and depth that passed Playable; the default case
// relies on that to mean 32 bits.
int16_t Sample(const uint8_t* p, uint16_t format, uint16_t bits)
{
    if (format == kFormatFloat) {
        float f;
        std::memcpy(&f, p, 4);
        // A NaN would come through the clamp unchanged and cannot be rounded to an integer, so it
        // turns into silence, as infinities do. Finite values scale evenly: 1.0 gives 32767 and
        // -1.0 gives -32767.
        if (!std::isfinite(f))
            return 0;
        return static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
    }
    switch (bits) {
    // 128 is silence: 128 gives 0, 255 gives 32512 and 0 gives -32768.
    case 8: return static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
    case 16: return static_cast<int16_t>(U16(p));
    // Skips the lowest byte and keeps the upper two: 0x56 0x34 0x12 gives 0x1234.
    case 24: return static_cast<int16_t>(U16(p + 1));
    default: return static_cast<int16_t>(U16(p + 2));  // 32: keep the top 16 bits
    }
}

struct WavLayout {
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    bool haveFormat = false, haveData = false;
    std::span<const uint8_t> data;
    bool haveLoop = false;
    uint32_t loopFirst = 0, loopLast = 0;  // frames; a sampler loop plays its last frame too
};

// The sampler chunk: 36 bytes of header, then 24 bytes per loop (id, type, first, last, fraction,
// count). Only a forward loop (type 0) is used.
void ReadSamplerLoop(const uint8_t* body, size_t size, WavLayout& w)
{
    if (size < 36)
        return;
    const uint32_t loops = U32(body + 28);
    // The loop count comes from the file, so the chunk size bounds it too: 60 bytes hold one entry
    // (36 + 24), and a second would need 84.
    for (uint32_t i = 0; i < loops && 36 + (i + 1) * size_t{24} <= size; ++i) {
        const uint8_t* loop = body + 36 + i * size_t{24};
        if (U32(loop + 4) != 0)
            continue;
        w.haveLoop = true;
        w.loopFirst = U32(loop + 8);
        w.loopLast = U32(loop + 12);
        return;
    }
}

// Walks the chunks after "RIFF....WAVE"; a cut-off file keeps what it has.
bool ReadChunks(std::span<const uint8_t> bytes, WavLayout& w, std::string& error)
{
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint32_t declared = U32(chunk + 4);
        const size_t available = bytes.size() - (pos + 8);
        // The declared size can exceed what is left of the file; reads below go by the smaller
        // number.
        const size_t size = std::min<size_t>(declared, available);
        const uint8_t* body = chunk + 8;
        if (Tag(chunk, "fmt ")) {
            if (size < 16) {
                error = "format chunk too short";
                return false;
            }
            w.format = U16(body);
            w.channels = U16(body + 2);
            w.rate = U32(body + 4);
            w.blockAlign = U16(body + 12);
            w.bits = U16(body + 14);
            if (w.format == kFormatExtensible) {
                if (size < 40) {
                    error = "extensible format chunk too short";
                    return false;
                }
                w.format = U16(body + 24);  // first two bytes of the sub-format GUID
            }
            w.haveFormat = true;
        } else if (Tag(chunk, "smpl") && !w.haveLoop) {
            ReadSamplerLoop(body, size, w);
        } else if (Tag(chunk, "data") && !w.haveData) {
            w.data = std::span<const uint8_t>(body, size);
            w.haveData = true;
        }
        if (declared > available)
            break;
        // A chunk declaring 5 bytes moves on by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(declared) + (declared & 1);  // chunks are padded to even sizes
    }
    if (!w.haveFormat || !w.haveData) {
        error = w.haveFormat ? "no data chunk" : "no format chunk";
        return false;
    }
    return true;
}

bool Playable(const WavLayout& w, std::string& error)
{
    const bool knownFormat =
        (w.format == kFormatPcm && (w.bits == 8 || w.bits == 16 || w.bits == 24 || w.bits == 32)) ||
        (w.format == kFormatFloat && w.bits == 32);
    // Reports the first mismatch only. The block size must be exactly one packed frame, such as 6
    // for 24-bit stereo, because DecodeWav steps through the data sample by sample with no gaps.
    // Passing also means it is not zero.
    if (!knownFormat)
        error = Str("unsupported encoding (format ", w.format, ", ", w.bits, " bits)");
    else if (w.channels < 1 || w.channels > 2)
        error = Str("unsupported channel count ", w.channels);
    else if (w.rate < 1000 || w.rate > 384000)
        error = Str("unsupported sample rate ", w.rate);
    else if (w.blockAlign != w.bits / 8 * w.channels)
        error = Str("block size ", w.blockAlign, " does not match ", w.channels, " x ", w.bits, " bits");
    else
        return true;
    return false;
}

}  // namespace

std::optional<PcmData> DecodeWav(std::span<const uint8_t> bytes, std::string& error)
{
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    WavLayout w;
    if (!ReadChunks(bytes, w, error) || !Playable(w, error))
        return std::nullopt;

    PcmData pcm;
    pcm.channels = w.channels;
    pcm.sampleRate = static_cast<int>(w.rate);
    const size_t bytesPerSample = w.bits / 8;
    // Whole frames only: 10 bytes of 16-bit stereo make 10 / 4 = 2 frames, and the last 2 bytes
    // are dropped.
    const size_t frames = w.data.size() / w.blockAlign;
    pcm.samples.resize(frames * w.channels);
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = Sample(w.data.data() + i * bytesPerSample, w.format, w.bits);
    // The sampler's last frame is inclusive and loopEnd is not, so first 100 and last 199 become
    // [100, 200).
    if (w.haveLoop && w.loopFirst <= w.loopLast && w.loopLast < frames) {
        pcm.loopStart = w.loopFirst;
        pcm.loopEnd = static_cast<size_t>(w.loopLast) + 1;
    }
    return pcm;
}

std::optional<PcmData> DecodeSound(std::span<const uint8_t> bytes, std::string& error)
{
    // Whatever does not start with the Ogg tag goes to the WAV decoder, so unknown content ends
    // with its "not a RIFF WAVE file" error.
    if (bytes.size() >= 4 && Tag(bytes.data(), "OggS"))
        return DecodeOgg(bytes, error);
    return DecodeWav(bytes, error);
}

PcmData DownmixToMono(const PcmData& pcm)
{
    if (pcm.channels != 2)
        return pcm;
    PcmData mono;
    mono.channels = 1;
    mono.sampleRate = pcm.sampleRate;
    mono.samples.resize(pcm.Frames());
    // Loop points count frames, not samples, so they hold for one channel as they did for two.
    mono.loopStart = pcm.loopStart;
    mono.loopEnd = pcm.loopEnd;
    // The sum is made as int because two loud samples overflow 16 bits: 32767 + 32767 is 65534,
    // halved back to 32767.
    for (size_t i = 0; i < mono.samples.size(); ++i)
        mono.samples[i] = static_cast<int16_t>((static_cast<int>(pcm.samples[2 * i]) + pcm.samples[2 * i + 1]) / 2);
    return mono;
}

}  // namespace mg

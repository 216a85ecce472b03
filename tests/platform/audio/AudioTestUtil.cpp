/*
 * Produces test input for the audio tests: synthetic tones as PcmData, and WAV bytes assembled
 * field by field. The byte writers append to a vector in little-endian order, and the chunk
 * builders call them in file order, so the order of the calls is the file layout. Header values
 * are not checked, which lets a test ask for a malformed file.
 */
#include "AudioTestUtil.h"

#include <cmath>

namespace mgtest {

// Samples are interleaved. The phase moves 0.1 radian per frame whatever the rate, and channel c
// runs at c + 1 times that speed, so stereo channels differ and a downmix is audible in the data.
mg::PcmData Tone(float seconds, int rate, int channels)
{
    mg::PcmData pcm;
    pcm.channels = channels;
    pcm.sampleRate = rate;
    const int frames = static_cast<int>(seconds * static_cast<float>(rate));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm.samples.push_back(static_cast<int16_t>(8000 * std::sin(0.1 * i * (c + 1))));
    return pcm;
}

namespace {
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
// Writes exactly four characters and no terminator, so the tag must have at least four.
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> WavFile(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                             const std::vector<uint8_t>& data, bool extensible)
{
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // readers must not trust it
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // The extensible body is the 16 basic bytes, a 2-byte extension size and the 22 bytes it
    // counts.
    Put32(out, extensible ? 40 : 16);
    Put16(out, extensible ? 0xFFFE : format);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * bits / 8);
    // Integer division: 12-bit mono gives 1 and 4-bit mono gives 0.
    Put16(out, static_cast<uint16_t>(channels * bits / 8));
    Put16(out, bits);
    if (extensible) {
        Put16(out, 22);
        Put16(out, bits);
        Put32(out, 0);
        Put16(out, format);  // sub-format GUID starts with the format code
        // These 14 bytes complete the 16-byte GUID begun by the format code.
        for (uint8_t b : {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
            out.push_back(b);
    }
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(data.size()));
    for (uint8_t b : data)
        out.push_back(b);
    return out;
}

std::vector<uint8_t> SamplerChunk(uint32_t first, uint32_t last, uint32_t type)
{
    std::vector<uint8_t> out;
    PutTag(out, "smpl");
    // Nine 4-byte header fields, then one loop record of six.
    Put32(out, 36 + 24);
    for (int i = 0; i < 7; ++i)
        Put32(out, 0);  // maker, product, period, unity note, fraction, SMPTE format and offset
    Put32(out, 1);      // one loop
    Put32(out, 0);      // no sampler data
    for (uint32_t v : {0u, type, first, last, 0u, 0u})
        Put32(out, v);
    return out;
}

}  // namespace mgtest

/*
 * Decodes a whole Ogg Vorbis stream from memory into 16-bit samples, accepting mono or stereo at
 * 1000 Hz and above. A failure returns empty with the reason in error.
 */
#include "platform/audio/PcmData.h"

#include "platform/engine/Log.h"

#include <climits>
#include <cstdlib>

// The one translation unit that compiles the decoder itself.
#include <stb_vorbis.h>

namespace mg {

std::optional<PcmData> DecodeOgg(std::span<const uint8_t> bytes, std::string& error)
{
    // The decoder takes its length as an int, so the size is checked before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "empty or oversized Ogg stream";
        return std::nullopt;
    }
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &samples);
    if (frames < 0 || !samples) {
        std::free(samples);
        error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    if (channels < 1 || channels > 2 || rate < 1000) {
        std::free(samples);
        error = Str("unsupported Ogg Vorbis layout (", channels, " channels at ", rate, " Hz)");
        return std::nullopt;
    }
    PcmData pcm;
    pcm.channels = channels;
    pcm.sampleRate = rate;
    // Frames count once per channel: 1000 stereo frames are 2000 samples.
    pcm.samples.assign(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(samples);
    return pcm;
}

}  // namespace mg

#pragma once
// What the generated clips measure: loudness, peak, clipping and how each loop turns round. Written by
// `mossgrove-soundgen --levels DIR` and checked by the clip tests, so the numbers a mixer would read come
// from one place.
#include "core/SoundPaths.h"
#include "tools/soundgen/synth/Analysis.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace soundgen {

struct ClipLevels {
    SoundEntry entry;
    double seconds = 0, loopStartSeconds = 0, loopSeconds = 0;
    Loudness loudness;
    double peakDb = -100;
    size_t clipped = 0;
    Seam seam;  // the worse channel; only for music and loops
};

// The effects' loudness as it is heard: the loudest 400 ms of a one-shot, the whole of a steady loop.
double EffectLoudness(const ClipLevels& levels);

std::optional<ClipLevels> MeasureClip(const SoundEntry& entry, const Clip& clip);
// Every clip of SoundPaths.h found in `dir`; `errors` gets one line per clip that is missing or unreadable.
std::vector<ClipLevels> MeasureAll(const std::filesystem::path& dir, std::vector<std::string>& errors);
// A table, one clip a line, with the spread of the effects' loudness at the end.
std::string FormatLevels(const std::vector<ClipLevels>& levels);

}  // namespace soundgen

/*
 * Measures clips and lays the figures out as a table. MeasureAll reads each listed clip from its
 * WAV file and hands it to MeasureClip, which gathers length, loudness, peak, clipping and, for
 * music and loops, the seam at the clip's loop points. FormatLevels prints the results and uses
 * EffectLoudness to find the quietest and loudest effect.
 */
#include "tools/soundgen/content/Levels.h"

#include "tools/soundgen/synth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soundgen {

// Picks the same figure LevelEffect aims at, so the spread in the table shows how closely the
// effects were levelled.
double EffectLoudness(const ClipLevels& levels)
{
    return levels.entry.kind == SoundKind::e_Loop ? levels.loudness.integrated : levels.loudness.momentaryMax;
}

std::optional<ClipLevels> MeasureClip(const SoundEntry& entry, const Clip& clip)
{
    if (clip.Frames() == 0)
        return std::nullopt;
    ClipLevels out;
    out.entry = entry;
    out.seconds = clip.Seconds();
    const size_t loopEnd = clip.LoopEndFrame();
    out.loopStartSeconds = static_cast<double>(clip.loopStart) / clip.sampleRate;
    // The frame counts are unsigned, so a start beyond the end is held to the end: the length
    // becomes 0 instead of wrapping to a huge number.
    out.loopSeconds = static_cast<double>(loopEnd - std::min(loopEnd, clip.loopStart)) / clip.sampleRate;
    out.loudness = MeasureLoudness(clip);
    const float peak = Peak(clip.samples);
    // The logarithm of 0 is not finite, so silence reads -100. A peak of 0.89 gives about -1.0.
    out.peakDb = peak > 0 ? 20.0 * std::log10(peak) : -100.0;
    out.clipped = ClippedSamples(clip);
    if (entry.kind == SoundKind::e_Music || entry.kind == SoundKind::e_Loop)
        for (int c = 0; c < clip.channels; ++c) {
            const Seam seam = MeasureSeam(Channel(clip, c), clip.loopStart, loopEnd, clip.sampleRate);
            // Compared by size but stored with its sign, so -3 dB replaces 2 dB. Each figure keeps
            // its own worst, so they may come from different channels.
            if (std::fabs(seam.levelJumpDb) > std::fabs(out.seam.levelJumpDb))
                out.seam.levelJumpDb = seam.levelJumpDb;
            if (std::fabs(seam.edgeJumpDb) > std::fabs(out.seam.edgeJumpDb))
                out.seam.edgeJumpDb = seam.edgeJumpDb;
            out.seam.clickRatio = std::max(out.seam.clickRatio, seam.clickRatio);
        }
    return out;
}

std::vector<ClipLevels> MeasureAll(const std::filesystem::path& dir, std::vector<std::string>& errors)
{
    std::vector<ClipLevels> all;
    for (const SoundEntry& entry : kAllSounds) {
        std::string error;
        const auto clip = ReadWav(dir / (std::string(entry.path) + ".wav"), error);
        // A clip that was read but has no frames gives no levels either; an empty `error` then
        // tells it from a failed read.
        const auto levels = clip ? MeasureClip(entry, *clip) : std::nullopt;
        if (levels)
            all.push_back(*levels);
        else
            errors.push_back(std::string(entry.path) + ": " + (error.empty() ? "holds no sound" : error));
    }
    return all;
}

std::string FormatLevels(const std::vector<ClipLevels>& levels)
{
    std::string out =
        "clip                                 length  intro   loop  LUFS  max400  peak dBFS  clipped  seam dB (0.5s "
        "50ms)  click\n";
    // Both start beyond any usual loudness, so the first effect measured replaces them.
    double lowest = 100, highest = -100;
    std::string quietest, loudest;
    char line[256];
    for (const ClipLevels& l : levels) {
        const bool looped = l.entry.kind == SoundKind::e_Music || l.entry.kind == SoundKind::e_Loop;
        std::snprintf(line, sizeof line, "%-36s %6.2f %6.2f %6.2f %5.1f %7.1f %10.1f %8zu",
                      std::string(l.entry.path).c_str(), l.seconds, l.loopStartSeconds, l.loopSeconds,
                      l.loudness.integrated, l.loudness.momentaryMax, l.peakDb, l.clipped);
        out += line;
        // Other kinds have no seam measured, so their line ends at the clipped column.
        if (looped) {
            std::snprintf(line, sizeof line, " %8.1f %5.1f %12.2f", l.seam.levelJumpDb, l.seam.edgeJumpDb,
                          l.seam.clickRatio);
            out += line;
        }
        out += '\n';
        if (l.entry.kind == SoundKind::e_Effect || l.entry.kind == SoundKind::e_Loop) {
            const double loudness = EffectLoudness(l);
            if (loudness < lowest)
                lowest = loudness, quietest = l.entry.path;
            if (loudness > highest)
                highest = loudness, loudest = l.entry.path;
        }
    }
    // Without any effect there is no spread to report. A lowest of -19.0 and a highest of -17.0
    // read as 2.0 dB.
    if (!quietest.empty()) {
        std::snprintf(line, sizeof line, "effects: %.1f dB from %s (%.1f LUFS) to %s (%.1f LUFS)\n", highest - lowest,
                      quietest.c_str(), lowest, loudest.c_str(), highest);
        out += line;
    }
    return out;
}

}  // namespace soundgen

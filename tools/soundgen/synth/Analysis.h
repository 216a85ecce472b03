#pragma once
// Measurements for checking clips without listening: level, offset, seams, spectrum and beat.
#include "tools/soundgen/synth/Signal.h"

#include <span>

namespace soundgen {

float Rms(std::span<const float> x);
float Mean(std::span<const float> x);
float Peak(std::span<const float> x);

// One channel of an interleaved clip.
Mono Channel(const Clip& clip, int channel);

// How a loop turns round from its end (one past frame `loopEnd - 1`) to `loopStart`, heard as one
// signal: the level of the half second after the turn against the half second before it, in dB, and of
// the 50 ms after against the 50 ms before (where a loop that stops short or starts cold shows); and the
// energy of the curvature (second difference, where a step or a kink shows) in the 2 ms across the turn
// against the largest of the other 2 ms windows within 50 ms of it: about 1 or below for a clean join,
// far above it for a click. With loopStart == loopEnd it measures a plain join within the clip.
struct Seam {
    double levelJumpDb = 0;
    double edgeJumpDb = 0;
    double clickRatio = 0;
};
Seam MeasureSeam(std::span<const float> x, size_t loopStart, size_t loopEnd, int sampleRate);

// Loudness of a clip in LUFS (K-weighted as broadcast meters do, channels summed, no gating): over the
// whole clip, and over its loudest 400 ms (a clip shorter than that counts as 400 ms with silence after
// it), which is how loud a short effect sounds.
struct Loudness {
    double integrated = -100;
    double momentaryMax = -100;
};
Loudness MeasureLoudness(const Clip& clip);
// Samples at or beyond full scale (what a 16-bit file clips), over all channels.
size_t ClippedSamples(const Clip& clip);

// Share of the signal's power between two frequencies (Hann-windowed FFT frames).
double BandFraction(std::span<const float> x, int sampleRate, double lowHz, double highHz);

// The strongest repetition of note onsets between two periods: the period in seconds and its strength
// (onset autocorrelation against lag 0, 0..1). The signal is taken as a loop.
struct Beat {
    double period = 0;
    double strength = 0;
};
Beat EstimateBeat(std::span<const float> x, int sampleRate, double minPeriod, double maxPeriod);
// The onset autocorrelation at one given period (same scale as Beat::strength).
double BeatStrengthAt(std::span<const float> x, int sampleRate, double period);

}  // namespace soundgen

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

// How the loop joins: the step from the last sample to the first against the largest step among the
// samples around the seam (about 1 for a clean join, far above it for a click), and the loudness of the
// first 150 ms against the last 150 ms.
struct Seam {
    double stepRatio = 0;
    double levelRatio = 1;
};
Seam MeasureSeam(std::span<const float> x, int sampleRate);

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

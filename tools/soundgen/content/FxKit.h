#pragma once
// Building blocks of the sound effects: layers added into a mono buffer at a time, in seconds.
#include "tools/soundgen/synth/Filter.h"
#include "tools/soundgen/synth/Oscillator.h"
#include "tools/soundgen/synth/Rng.h"
#include "tools/soundgen/synth/Signal.h"

#include <initializer_list>

namespace soundgen {

constexpr int kEffectRate = 44100;

struct Shape {
    double attack = 0.002;  // seconds
    double tau = 0.1;       // fall time constant
    double length = 0.5;    // hard end (with a short fade)
};

// A tone sliding from f0 to f1 (on a log scale) over `glide` seconds.
void AddTone(Mono& out, double at, Shape shape, double f0, double f1, double glide, Wave wave, float level);
// Noise through a filter whose frequency slides from f0 to f1 over the layer.
void AddNoise(Mono& out, double at, Shape shape, FilterType type, double f0, double f1, double q, float level,
              Rng& rng);
// Struck metal: sine partials (Hz) that die away with `tau`, higher ones faster.
void AddRing(Mono& out, double at, std::initializer_list<double> partials, double tau, float level);
// A click: a couple of milliseconds of band-passed noise.
void AddClick(Mono& out, double at, double toneHz, float level, Rng& rng);
// Low thump with a falling pitch: the body of hits and blasts.
void AddThump(Mono& out, double at, double fStart, double fEnd, double tau, float level);

// A delayed, darkened copy of the buffer so far (a reflection off the surroundings).
void AddEcho(Mono& x, double delay, double lowPassHz, float level);
// A rendered note (see Instruments.h) added at a time.
void AddNote(Mono& out, double at, Mono note, float level);

// A mono room (the stereo reverb's two sides summed); extends the buffer by `tail` seconds.
void AddRoom(Mono& x, double roomSize, double damping, float wet, double tail);
// Drive into tanh.
void Drive(Mono& x, float drive);
// The finishing step of every effect: DC removed, 3 ms fades, peak set.
Clip FinishEffect(Mono x, float peak = 0.9f);
// The same for a loop, which must keep every sample so it stays seamless: the mean is taken off, peak set.
Clip FinishLoop(Mono x, float peak = 0.9f);

// How loud the effects are, so none stands out from the others at the same volume: a one-shot's loudest
// 400 ms, and a loop (which plays on and on under everything) a little below that.
constexpr double kEffectLufs = -17.0;
constexpr double kLoopLufs = -19.0;
constexpr float kEffectCeiling = 0.89f;  // -1 dBFS
// Brings a finished one-shot to kEffectLufs; where that would pass the ceiling, a look-ahead limiter
// holds the peaks down. A loop is only scaled (to kLoopLufs, or less when its peak would pass the
// ceiling), since limiting would change its ends and open the seam.
Clip LevelEffect(Clip clip, bool loop);

}  // namespace soundgen

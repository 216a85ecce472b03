/*
 * Adds synthesised layers into one mono buffer and turns the result into a levelled clip. The
 * layer functions grow the buffer to fit and sum onto what is there, so layers may overlap; those
 * given the same Rng draw from one sequence, so reordering them changes the sound. Echo, room and
 * drive work on the buffer as it stands, so layers added later miss them. A Finish function then
 * cleans up the sound and sets its peak, and LevelEffect comes last because it measures the
 * finished clip.
 */
#include "tools/soundgen/content/FxKit.h"

#include "tools/soundgen/synth/Analysis.h"
#include "tools/soundgen/synth/Effects.h"
#include "tools/soundgen/synth/Envelope.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace soundgen {

namespace {

constexpr double kRate = kEffectRate;

// The layer's buffer range, grown to fit; returns the first index.
size_t Reserve(Mono& out, double at, double length)
{
    // The buffer only grows, and new frames are silent, so layers already written before or after
    // this range stay as they are.
    const size_t start = Frames(at, kRate);
    const size_t end = start + Frames(length, kRate);
    if (out.size() < end)
        out.resize(end, 0.0f);
    return start;
}

double Envelope(const Shape& s, double t)
{
    // A long layer fades over 10 ms, a short one over a fifth of its length: 0.24 s gives 10 ms,
    // 0.02 s gives 4 ms. Reaching zero at `length` keeps the cut-off from clicking.
    const double fadeOut = std::min(0.01, s.length * 0.2);
    const double end = std::clamp((s.length - t) / fadeOut, 0.0, 1.0);
    return Hit(t, s.attack, s.tau) * end;
}

// Peaks held at `ceiling`: the gain falls ahead of each peak over `ahead` frames (so the turn-down is
// itself smooth) and recovers over about 40 ms.
void Limit(Mono& x, float ceiling, size_t ahead)
{
    const size_t n = x.size();
    std::vector<float> need(n), gain(n);
    for (size_t i = 0; i < n; ++i)
        need[i] = std::fabs(x[i]) > ceiling ? ceiling / std::fabs(x[i]) : 1.0f;
    // The per-frame step of a 40 ms time constant, about 0.00057 at 44100 Hz.
    const float recover = 1.0f - static_cast<float>(std::exp(-1.0 / (0.04 * kRate)));
    float g = 1.0f;
    for (size_t i = 0; i < n; ++i) {
        float lowest = 1.0f;  // the least gain needed within `ahead` on either side
        for (size_t j = i > ahead ? i - ahead : 0; j <= std::min(n - 1, i + ahead); ++j)
            lowest = std::min(lowest, need[j]);
        // Falls at once, rises slowly and never ends above `lowest`, which the averaging below
        // relies on. With a ceiling of 0.89, a peak of 1.78 needs 0.5, so the gain is 0.5 or less
        // from `ahead` frames before it.
        g = lowest < g ? lowest : g + (lowest - g) * recover;
        gain[i] = g;
    }
    // Each frame's gain is the mean of the `ahead` frames up to it: never above what any of them needs.
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += gain[i];
        // The window is `ahead` + 1 frames wide, and near the start it holds fewer, hence the
        // divisor. Every frame in it lies within `ahead` of frame i, so its gain has already taken
        // need[i] into account.
        if (i > ahead)
            sum -= gain[i - ahead - 1];
        x[i] *= static_cast<float>(sum / static_cast<double>(std::min(i + 1, ahead + 1)));
    }
}

// Equal times give equal ratios: halfway from 400 to 1600 is 800, not 1000. Both frequencies must
// be above zero, and past the end it holds f1.
double Slide(double f0, double f1, double u) { return f0 * std::pow(f1 / f0, std::clamp(u, 0.0, 1.0)); }

}  // namespace

void AddTone(Mono& out, double at, Shape shape, double f0, double f1, double glide, Wave wave, float level)
{
    const size_t start = Reserve(out, at, shape.length);
    Oscillator osc;
    const size_t n = Frames(shape.length, kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A `glide` of 0 plays f1 from the first frame; one shorter than the layer holds f1 for
        // the rest.
        const double f = Slide(f0, f1, glide > 0 ? t / glide : 1.0);
        out[start + i] += osc.Next(wave, f, kRate) * static_cast<float>(Envelope(shape, t)) * level;
    }
}

void AddNoise(Mono& out, double at, Shape shape, FilterType type, double f0, double f1, double q, float level, Rng& rng)
{
    const size_t start = Reserve(out, at, shape.length);
    const size_t n = Frames(shape.length, kRate);
    // Two equal filters in series cut more steeply than one.
    Biquad a, b;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Retuned every 32 frames, about 0.7 ms, which saves working out coefficients for each
        // sample. Frame 0 counts, so both are tuned before any noise passes.
        if (i % 32 == 0) {
            const double f = Slide(f0, f1, t / shape.length);
            a.Set(type, f, q, kRate);
            b.Set(type, f, q, kRate);
        }
        const float s = b.Process(a.Process(rng.Bipolar()));
        out[start + i] += s * static_cast<float>(Envelope(shape, t)) * level;
    }
}

void AddRing(Mono& out, double at, std::initializer_list<double> partials, double tau, float level)
{
    const double length = tau * 5.0;
    const size_t start = Reserve(out, at, length);
    const size_t n = Frames(length, kRate);
    int k = 0;
    for (double f : partials) {
        // Decay and level drop by place in the list, not by frequency, so partials belong in
        // rising order. For the second one, a tau of 0.015 becomes 0.0111 and a level of 0.15
        // becomes 0.075.
        const double decay = tau / (1.0 + 0.35 * k);
        const float gain = level / static_cast<float>(1 + k);
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[start + i] += static_cast<float>(std::sin(2.0 * M_PI * f * t) * Hit(t, 0.0005, decay)) * gain;
        }
        ++k;
    }
}

void AddClick(Mono& out, double at, double toneHz, float level, Rng& rng)
{
    // The 12 ms reserved is eight times the 1.5 ms fall time.
    const size_t start = Reserve(out, at, 0.012);
    Biquad band(FilterType::BandPass, toneHz, 1.2, kRate);
    const size_t n = Frames(0.012, kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[start + i] += band.Process(rng.Bipolar()) * static_cast<float>(Hit(t, 0.0002, 0.0015)) * level * 3.0f;
    }
}

void AddThump(Mono& out, double at, double fStart, double fEnd, double tau, float level)
{
    const double length = tau * 6.0;
    const size_t start = Reserve(out, at, length);
    const size_t n = Frames(length, kRate);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Phase is summed in cycles because the pitch moves; putting a changing frequency straight
        // into sin(2 pi f t) would bend it wrongly. From 320 to 200 Hz with a tau of 0.02, the
        // pitch is about 244 Hz after 6 ms.
        phase += (fEnd + (fStart - fEnd) * std::exp(-t / (tau * 0.3))) / kRate;
        const double fade = std::clamp((length - t) / (length * 0.2), 0.0, 1.0);
        out[start + i] += static_cast<float>(std::sin(2.0 * M_PI * phase) * Hit(t, 0.001, tau) * fade) * level;
    }
}

void AddEcho(Mono& x, double delay, double lowPassHz, float level)
{
    // Filtering a copy leaves the dry sound bright and keeps the echo from feeding itself.
    Mono copy = x;
    Biquad lp(FilterType::LowPass, lowPassHz, 0.7, kRate);
    for (float& v : copy)
        v = lp.Process(v);
    MixInto(x, copy, Frames(delay, kRate), level);
}

void AddNote(Mono& out, double at, Mono note, float level) { MixInto(out, note, Frames(at, kRate), level); }

void AddRoom(Mono& x, double roomSize, double damping, float wet, double tail)
{
    // Grown before processing, so the reverb has silent frames to ring out into.
    x.resize(x.size() + Frames(tail, kRate), 0.0f);
    Reverb room(kRate, {roomSize, damping, 0.01});
    for (float& v : x) {
        float l = 0, r = 0;
        room.Process(v, l, r);
        v += (l + r) * 0.5f * wet;
    }
}

// Quiet samples come out about `drive` times louder, while loud ones flatten towards 1 or -1.
void Drive(Mono& x, float drive)
{
    for (float& v : x)
        v = static_cast<float>(std::tanh(drive * v));
}

Clip FinishEffect(Mono x, float peak)
{
    // The offset goes first, or it could hold the tail above the floor and stop the trim.
    DcBlocker dc(kRate, 15.0);
    for (float& v : x)
        v = dc.Process(v);
    // Trim what has died away, keeping a short quiet end.
    const float floor = PeakOf(x) * 0.004f;  // -48 dB
    // Stops at one sample, so a silent buffer does not run off the front. Up to 10 ms after the
    // last loud sample is kept.
    size_t last = x.size();
    while (last > 1 && std::fabs(x[last - 1]) <= floor)
        --last;
    x.resize(std::min(x.size(), last + Frames(0.01, kRate)));
    // The fades follow the trim because it makes a new end, and the peak is set after both because
    // they can change it.
    FadeEdges(x, Frames(0.0005, kRate), Frames(0.003, kRate));
    NormalisePeak(x, peak);
    return Clip::FromMono(std::move(x), kEffectRate);
}

Clip FinishLoop(Mono x, float peak)
{
    // Taking off one constant shifts all samples alike, so the ends still meet; a running filter
    // would treat start and end differently.
    double mean = 0;
    for (float v : x)
        mean += v;
    mean /= static_cast<double>(std::max<size_t>(1, x.size()));
    for (float& v : x)
        v -= static_cast<float>(mean);
    NormalisePeak(x, peak);
    return Clip::FromMono(std::move(x), kEffectRate);
}

Clip LevelEffect(Clip clip, bool loop)
{
    const double target = loop ? kLoopLufs : kEffectLufs;
    const auto loudness = [&] {
        const Loudness l = MeasureLoudness(clip);
        return loop ? l.integrated : l.momentaryMax;
    };
    if (loop) {
        // Of the gain that reaches the target and the one that puts the peak at the ceiling, the
        // smaller wins. A peak of 0.5 allows at most 1.78, and the 1e-6 keeps silence from
        // dividing by zero.
        const double gain = std::pow(10.0, (target - loudness()) / 20.0);
        Scale(clip.samples, static_cast<float>(std::min(
                                gain, kEffectCeiling / std::max(1e-6, static_cast<double>(PeakOf(clip.samples))))));
        return clip;
    }
    // Limiting takes a little loudness off, so a few rounds close in on the target.
    for (int round = 0; round < 4; ++round) {
        // Measured anew each round, after the last round's limiting. A clip within 0.1 dB at the
        // outset is returned unchanged; after four rounds it goes out as close as it got.
        const double missing = target - loudness();
        if (std::fabs(missing) < 0.1)
            break;
        Scale(clip.samples, static_cast<float>(std::pow(10.0, missing / 20.0)));
        Limit(clip.samples, kEffectCeiling, Frames(0.0015, clip.sampleRate));
    }
    return clip;
}

}  // namespace soundgen

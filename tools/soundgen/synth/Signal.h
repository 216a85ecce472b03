#pragma once
// Sample buffers of the synthesiser (float, full scale at +-1) and the finished clip a file is written from.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

using Mono = std::vector<float>;

struct Stereo {
    Mono left, right;
    size_t Frames() const { return left.size(); }
    void Resize(size_t frames)
    {
        left.resize(frames);
        right.resize(frames);
    }
};

// What a WAV file holds: interleaved samples of one or two channels, and for music the loop a player
// repeats after playing the intro once (frames [loopStart, loopEnd); loopEnd 0 for none).
struct Clip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
    size_t loopStart = 0, loopEnd = 0;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    size_t LoopEndFrame() const { return loopEnd > 0 ? loopEnd : Frames(); }
    static Clip FromMono(Mono mono, int sampleRate);
    static Clip FromStereo(const Stereo& stereo, int sampleRate);
};

inline size_t Frames(double seconds, double sampleRate) { return static_cast<size_t>(seconds * sampleRate + 0.5); }

// Adds src * gain into dst from offset on, growing dst when src runs past its end.
void MixInto(Mono& dst, const Mono& src, size_t offset = 0, float gain = 1.0f);
// Constant-power pan, -1 left .. +1 right.
void PanInto(Stereo& dst, const Mono& src, float pan, float gain = 1.0f, size_t offset = 0);
Mono Downmix(const Stereo& stereo);

float PeakOf(const Mono& x);
void Scale(Mono& x, float gain);
void NormalisePeak(Mono& x, float target);
void NormalisePeak(Stereo& x, float target);
// Short linear ramps at both ends so a clip never starts or stops on a step.
void FadeEdges(Mono& x, size_t inFrames, size_t outFrames);

// A repeating signal: CrossfadeLoop blends the part past `length` into the head, with equal power for
// noise (whose repeat is not exact) or equal gain for a signal that nearly repeats, leaving exactly
// `length` frames.
void CrossfadeLoop(Mono& x, size_t length, bool equalPower = true);

}  // namespace soundgen

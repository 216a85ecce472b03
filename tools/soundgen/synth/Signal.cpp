/*
 * Does the sample arithmetic for float buffers: summing, panning, levelling, fading, loop blending
 * and packing into a clip. Panning goes through MixInto, and normalising measures with PeakOf
 * before it calls Scale. Nothing here clips, so a sum may pass full scale until it is normalised.
 */
#include "tools/soundgen/synth/Signal.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Clip Clip::FromMono(Mono mono, int sampleRate)
{
    Clip clip;
    clip.sampleRate = sampleRate;
    clip.channels = 1;
    clip.samples = std::move(mono);
    return clip;
}

Clip Clip::FromStereo(const Stereo& stereo, int sampleRate)
{
    Clip clip;
    clip.sampleRate = sampleRate;
    clip.channels = 2;
    clip.samples.resize(stereo.Frames() * 2);
    for (size_t i = 0; i < stereo.Frames(); ++i) {
        clip.samples[2 * i] = stereo.left[i];
        clip.samples[2 * i + 1] = stereo.right[i];
    }
    return clip;
}

void MixInto(Mono& dst, const Mono& src, size_t offset, float gain)
{
    if (dst.size() < offset + src.size())
        dst.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i)
        dst[offset + i] += src[i] * gain;
}

void PanInto(Stereo& dst, const Mono& src, float pan, float gain, size_t offset)
{
    // Maps pan -1..1 to an angle of 0..pi/2. At pan 0 both cosine and sine are 0.707, so the
    // factor of sqrt 2 leaves each side at exactly `gain`; hard left gives 1.414 and 0.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * 0.25 * M_PI;
    const float left = static_cast<float>(std::cos(angle) * M_SQRT2) * gain;
    const float right = static_cast<float>(std::sin(angle) * M_SQRT2) * gain;
    MixInto(dst.left, src, offset, left);
    MixInto(dst.right, src, offset, right);
}

Mono Downmix(const Stereo& stereo)
{
    Mono mono(stereo.Frames());
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (stereo.left[i] + stereo.right[i]);
    return mono;
}

float PeakOf(const Mono& x)
{
    float peak = 0;
    for (float v : x)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

void Scale(Mono& x, float gain)
{
    for (float& v : x)
        v *= gain;
}

void NormalisePeak(Mono& x, float target)
{
    // A silent buffer is left alone, as its peak of 0 would be a divisor.
    if (const float peak = PeakOf(x); peak > 0)
        Scale(x, target / peak);
}

void NormalisePeak(Stereo& x, float target)
{
    // One common peak for both sides keeps the stereo balance.
    if (const float peak = std::max(PeakOf(x.left), PeakOf(x.right)); peak > 0) {
        Scale(x.left, target / peak);
        Scale(x.right, target / peak);
    }
}

void FadeEdges(Mono& x, size_t inFrames, size_t outFrames)
{
    inFrames = std::min(inFrames, x.size());
    outFrames = std::min(outFrames, x.size());
    for (size_t i = 0; i < inFrames; ++i)
        x[i] *= static_cast<float>(i) / static_cast<float>(inFrames);
    // Counts back from the end, so the very last sample is multiplied by 0.
    for (size_t i = 0; i < outFrames; ++i)
        x[x.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(outFrames);
}

void CrossfadeLoop(Mono& x, size_t length, bool equalPower)
{
    if (x.size() <= length) {
        x.resize(length, 0.0f);
        return;
    }
    // The fade uses no more tail than exists: 10 frames with length 8 give a fade of 2, with u at
    // 0.25 and 0.75.
    const size_t fade = std::min(x.size() - length, length);
    for (size_t i = 0; i < fade; ++i) {
        const double u = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        const double in = equalPower ? std::sin(u * M_PI_2) : u, out = equalPower ? std::cos(u * M_PI_2) : 1.0 - u;
        // The head fades in under the continuation of the end, so sample length-1 runs on into sample 0.
        x[i] = static_cast<float>(x[i] * in + x[length + i] * out);
    }
    x.resize(length);
}

}  // namespace soundgen

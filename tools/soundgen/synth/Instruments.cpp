/*
 * Renders one note of an instrument into a mono buffer of samples. RenderNote converts the pitch
 * to hertz, floors the held time and passes both on to the renderer for the voice. Held voices
 * size their buffer from an amplitude envelope and smooth their level through Control; struck ones
 * take a fixed length or a ring time and finish with FadeEdges. Oscillators, filters and phases
 * are local to each call, so the caller's Rng is the one thing carried from note to note. The
 * order and number of draws from it are therefore part of the sound: one extra draw changes that
 * note and those rendered after it.
 */
#include "tools/soundgen/synth/Instruments.h"

#include "tools/soundgen/synth/Effects.h"
#include "tools/soundgen/synth/Envelope.h"
#include "tools/soundgen/synth/Filter.h"
#include "tools/soundgen/synth/Oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

namespace {

constexpr int kControlRate = 16;  // samples between updates of slow controls (filters, vibrato, envelopes)

// A slow control evaluated every kControlRate samples and ramped linearly in between.
class Control {
public:
    // Expects one call per sample with n counting up from 0, because each call also advances the
    // ramp. At a block start f is evaluated one block ahead, so at 48 kHz the call for n = 0 aims
    // at f(16 / 48000) and the ramp arrives there just as n reaches 16; the control does not lag
    // behind f. The new step is taken from the value actually reached, so rounding errors do not
    // build up.
    template <class F>
    double Next(size_t n, double sampleRate, F&& f)
    {
        if (n % kControlRate == 0) {
            if (n == 0)
                m_Value = f(0.0);
            const double target = f(static_cast<double>(n + kControlRate) / sampleRate);
            m_Step = (target - m_Value) / kControlRate;
        }
        const double v = m_Value;
        m_Value += m_Step;
        return v;
    }

private:
    double m_Value = 0, m_Step = 0;
};

// Zero counts as an override (an instant attack or release); a negative value keeps the voice's
// own time.
Adsr WithOverrides(Adsr adsr, const Instrument& instrument)
{
    if (instrument.attack >= 0)
        adsr.attack = instrument.attack;
    if (instrument.release >= 0)
        adsr.release = instrument.release;
    return adsr;
}

// Three detuned saws and a short breath of noise go through one low-pass whose cutoff follows the
// envelope. Softer notes speak later: the bright attack takes 35 ms at velocity 1 and 55 ms at
// velocity 0.
Mono Brass(const Instrument& in, double f, double held, float vel, double sr, Rng& rng, bool mellow)
{
    const Adsr amp =
        WithOverrides(mellow ? Adsr{0.07, 0.4, 0.8, 0.3} : Adsr{0.035 + 0.02 * (1 - vel), 0.3, 0.78, 0.22}, in);
    Mono out(Frames(amp.Length(held), sr));
    const std::array<double, 3> detune = {Cents(-6 + rng.Bipolar()), Cents(1 + rng.Bipolar()),
                                          Cents(7 + rng.Bipolar())};
    std::array<Oscillator, 3> osc = {Oscillator(rng.Uniform()), Oscillator(rng.Uniform()), Oscillator(rng.Uniform())};
    const double vibPhase = rng.Uniform();
    const double open = (mellow ? 1.4 + 2.2 * vel : 2.5 + 5.0 * vel) * in.brightness;
    Svf filter;
    Control pitch, level, breath;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / sr;
        const double fn = f * pitch.Next(n, sr, [&](double u) {
            // The pitch starts 35 cents flat and closes the gap with a 35 ms time constant.
            // Vibrato waits until 0.18 s and reaches its full 9 cents at 0.48 s, so short notes
            // stay straight.
            const double scoop = -35.0 * std::exp(-u / 0.035);
            const double vibDepth = u > 0.18 ? std::min(1.0, (u - 0.18) / 0.3) * 9.0 : 0.0;
            return Cents(scoop + vibDepth * std::sin(2.0 * M_PI * (5.3 * u + vibPhase)));
        });
        const double a = level.Next(n, sr, [&](double u) { return amp.At(u, held); });
        if (n % kControlRate == 0) {
            // Opens over 60 ms, then settles towards 0.55. Both branches give 1 at 0.06 s, so the
            // cutoff does not jump there.
            const double fenv = t < 0.06 ? t / 0.06 : 0.55 + 0.45 * std::exp(-(t - 0.06) / 0.18);
            // Uses the level computed just above, so the tone darkens as the note fades. For a
            // bright note at 440 Hz with velocity, brightness, fenv and a all 1, open is 7.5 and
            // the cutoff is 200 + 440 * 8.7 = 4028 Hz.
            filter.SetCutoff(200.0 + f * (1.2 + fenv * open * (0.4 + 0.6 * a)), 0.9, sr);
        }
        float s = 0;
        for (size_t i = 0; i < osc.size(); ++i)
            s += osc[i].Next(Wave::Saw, fn * detune[i], sr);
        s += rng.Bipolar() * 0.06f *
             static_cast<float>(breath.Next(n, sr, [](double u) { return std::exp(-u / 0.05); }));
        out[n] = filter.Process(s).low * static_cast<float>(a) * vel * 0.3f;
    }
    return out;
}

// Detuned saws pass through a low-pass and then a high-pass that thins out the bottom. Each voice
// has its own vibrato phase, so the section does not waver in unison.
Mono Strings(const Instrument& in, double f, double held, float vel, double sr, Rng& rng, bool staccato)
{
    const Adsr amp = WithOverrides(staccato ? Adsr{0.004, 0.09, 0.25, 0.06} : Adsr{0.28, 0.6, 0.85, 0.7}, in);
    // Has to come before the buffer is sized: the length and the envelope both use the shortened
    // time, so a long staccato note still ends early.
    if (staccato)
        held = std::min(held, 0.12);
    Mono out(Frames(amp.Length(held), sr));
    constexpr int kMax = 5;
    const int count = staccato ? 3 : 5;
    const double spread[kMax] = {-13, -6, 0, 6, 12};
    std::array<Oscillator, kMax> osc;
    std::array<double, kMax> detune{}, vib{};
    for (int i = 0; i < count; ++i) {
        osc[static_cast<size_t>(i)] = Oscillator(rng.Uniform());
        // Staccato takes the middle three entries, -6, 0 and 6, scaled by 0.7 to -4.2, 0 and 4.2
        // cents. The random part moves each voice by up to 2 cents more.
        detune[static_cast<size_t>(i)] =
            Cents(spread[staccato ? i + 1 : i] * (staccato ? 0.7 : 1.0) + 2.0 * rng.Bipolar());
        vib[static_cast<size_t>(i)] = rng.Uniform();
    }
    Svf filter, body;
    body.SetCutoff(staccato ? 160 : 110, 0.7, sr);
    std::array<Control, kMax> freq;
    Control level;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / sr;
        if (n % kControlRate == 0) {
            // Staccato closes quickly after the bow stroke: 440 Hz at velocity 1 goes from 3820 Hz
            // towards 1180 Hz. The sustained cutoff depends on pitch alone and stops rising at
            // 5200 Hz, reached at 880 Hz.
            const double cutoff =
                staccato ? 300 + f * (2.0 + 6.0 * vel * std::exp(-t / 0.05)) : std::min(f * 5.0 + 800.0, 5200.0);
            filter.SetCutoff(cutoff * in.brightness, 0.7, sr);
        }
        float s = 0;
        for (int i = 0; i < count; ++i) {
            const auto k = static_cast<size_t>(i);
            const double fk = freq[k].Next(n, sr, [&](double u) {
                return f * detune[k] * Cents(6.0 * std::sin(2.0 * M_PI * (5.0 * u + vib[k])));
            });
            s += osc[k].Next(Wave::Saw, fk, sr);
        }
        const auto low = filter.Process(s).low;
        const double a = level.Next(n, sr, [&](double u) { return amp.At(u, held); });
        out[n] = body.Process(low).high * static_cast<float>(a) * vel * (staccato ? 0.32f : 0.17f);
    }
    return out;
}

// Four saws, about 7 cents apart, feed three band-passes in parallel. The band centres stay put
// whatever the pitch, which is what makes the result read as a vowel.
Mono Choir(const Instrument& in, double f, double held, float vel, double sr, Rng& rng)
{
    const Adsr amp = WithOverrides(Adsr{0.4, 0.8, 0.9, 0.8}, in);
    Mono out(Frames(amp.Length(held), sr));
    std::array<Oscillator, 4> osc;
    std::array<double, 4> detune{}, vib{};
    for (size_t i = 0; i < osc.size(); ++i) {
        osc[i] = Oscillator(rng.Uniform());
        detune[i] = Cents(-10.0 + 7.0 * static_cast<double>(i) + 2.0 * rng.Bipolar());
        vib[i] = rng.Uniform();
    }
    Biquad f1(FilterType::BandPass, 750, 4, sr), f2(FilterType::BandPass, 1150, 5, sr),
        f3(FilterType::BandPass, 2700, 7, sr);
    std::array<Control, 4> freq;
    Control level;
    for (size_t n = 0; n < out.size(); ++n) {
        float s = 0;
        for (size_t i = 0; i < osc.size(); ++i) {
            const double fi = freq[i].Next(n, sr, [&](double u) {
                return f * detune[i] * Cents(10.0 * std::sin(2.0 * M_PI * (5.5 * u + vib[i])));
            });
            s += osc[i].Next(Wave::Saw, fi, sr);
        }
        const float voiced = f1.Process(s) + 0.55f * f2.Process(s) + 0.22f * f3.Process(s);
        const double a = level.Next(n, sr, [&](double u) { return amp.At(u, held); });
        // With fixed formants there is no cutoff to open, so brightness acts as a plain gain here.
        out[n] = voiced * static_cast<float>(a) * vel * 0.35f * in.brightness;
    }
    return out;
}

Mono Bass(const Instrument& in, double f, double held, float vel, double sr, Rng& rng)
{
    const Adsr amp = WithOverrides(Adsr{0.004, 0.25, 0.65, 0.07}, in);
    Mono out(Frames(amp.Length(held), sr));
    Oscillator saw(rng.Uniform()), sine(0.0);
    Svf filter;
    Control level;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / sr;
        // The first pass sets the cutoff before any Process call; an Svf has zero coefficients
        // until then. At 55 Hz, with velocity and brightness 1, the cutoff falls from 1600 Hz
        // towards 200 Hz.
        if (n % kControlRate == 0)
            filter.SetCutoff(90.0 + f * 2.0 + 1400.0 * vel * in.brightness * std::exp(-t / 0.09), 1.1, sr);
        // The sine joins after the filter, so the fundamental keeps its strength however far the
        // cutoff closes.
        const float s = filter.Process(saw.Next(Wave::Saw, f, sr)).low + 0.35f * sine.Next(Wave::Sine, f, sr);
        const double a = level.Next(n, sr, [&](double u) { return amp.At(u, held); });
        // Saturation comes before envelope and velocity, so the amount of distortion stays the
        // same while the note fades or is played softly.
        out[n] = Saturate(s * 0.8f, 1.6f) * static_cast<float>(a) * vel * 0.5f;
    }
    return out;
}

// A burst of noise circulates in a delay line one period long, and each pass averages, tunes and
// slightly weakens it. The decay of the string comes from that loop; the envelope mainly damps it
// on release.
Mono Pluck(const Instrument& in, double f, double held, float vel, double sr, Rng& rng)
{
    const Adsr amp = WithOverrides(Adsr{0.0, 0.0, 1.0, 0.12}, in);
    Mono out(Frames(amp.Length(held), sr));
    // The loop's own delay: the averaging filter adds half a sample, the all-pass tunes the fraction.
    double delay = sr / f - 0.5;
    // Line length, half a sample of averaging and the all-pass fraction must add up to sr / f. At
    // 48 kHz and 440 Hz the period is 109.09 samples, giving 108 in the line, a fraction of 0.59
    // and c = 0.257.
    auto whole = static_cast<size_t>(std::floor(delay));
    double frac = delay - static_cast<double>(whole);
    // Borrowing a sample keeps the fraction between 0.1 and 1.1. A fraction near 0 would put c
    // near 1, where the all-pass itself rings; a delay of 109.05 becomes 108 + 1.05 instead, with
    // c about -0.02.
    if (frac < 0.1 && whole > 2) {
        --whole;
        frac += 1.0;
    }
    const double c = (1.0 - frac) / (1.0 + frac);
    const double t60 = std::clamp(3.2 - f / 400.0, 0.8, 3.0);
    // Gain per trip round the loop, chosen so that t60 * f trips add up to a factor of 0.001, or
    // -60 dB. At 440 Hz t60 is 2.1 s, which makes 924 trips at about 0.9926 each. The averaging
    // takes further energy from the high partials.
    const double loss = std::pow(10.0, -3.0 / (t60 * f));
    std::vector<double> line(std::max<size_t>(whole, 2), 0.0);
    // Excitation: one period of noise, darker for soft notes.
    const double brightness = std::clamp(0.25 + 0.6 * vel * in.brightness, 0.05, 0.95);
    double lp = 0;
    for (double& v : line) {
        lp += (rng.Bipolar() - lp) * brightness;
        v = lp;
    }
    size_t pos = 0;
    double prev = 0, apX = 0, apY = 0;
    Control level;
    for (size_t n = 0; n < out.size(); ++n) {
        const double delayed = line[pos];
        const double avg = 0.5 * (delayed + prev);
        prev = delayed;
        const double ap = c * avg + apX - c * apY;
        apX = avg;
        apY = ap;
        const double y = ap * loss;
        line[pos] = y;
        if (++pos == line.size())
            pos = 0;
        out[n] =
            static_cast<float>(delayed * level.Next(n, sr, [&](double u) { return amp.At(u, held); })) * vel * 0.55f;
    }
    return out;
}

Mono Bell(const Instrument& in, double f, float vel, double sr)
{
    const double tau = (in.release >= 0 ? in.release : 0.9) * std::clamp(1.4 - f / 3000.0, 0.4, 1.2);
    Mono out(Frames(tau * 4.0, sr));                        // a bell rings on past its note
    const double ratio = in.brightness > 1.2f ? 2.0 : 3.5;  // bright: harmonic glockenspiel, else bell
    double carrier = 0, modulator = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / sr;
        // The modulation starts deep and sinks to 0.3, so the strike is rich in overtones and the
        // tail is nearly a sine.
        const double index = 2.2 * vel * std::exp(-t / 0.25) + 0.3;
        const double mod = FastSine(modulator) * index;
        // The index is in radians while FastSine counts in cycles, hence the division.
        const double s = FastSine(carrier + mod / (2.0 * M_PI));
        carrier += f / sr;
        modulator += f * ratio / sr;
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
        out[n] = static_cast<float>(s * Hit(t, 0.002, tau)) * vel * 0.3f;
    }
    FadeEdges(out, 0, Frames(0.05, sr));
    return out;
}

Mono Kick(float vel, double sr, Rng& rng)
{
    Mono out(Frames(0.5, sr));
    double phase = 0;
    Biquad click(FilterType::LowPass, 4000, 0.7, sr);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / sr;
        // Falls from 155 Hz to 45 Hz. Summing the phase step by step keeps the wave continuous
        // while the frequency moves.
        phase += (45.0 + 110.0 * std::exp(-t / 0.035)) / sr;
        const double body = FastSine(phase) * Hit(t, 0.001, 0.2);
        const double tick = click.Process(rng.Bipolar()) * std::exp(-t / 0.003) * 0.5;
        out[n] = Saturate(static_cast<float>(body + tick), 1.5f) * vel * 0.9f;
    }
    FadeEdges(out, 0, Frames(0.03, sr));
    return out;
}

Mono BigDrum(float vel, double sr, Rng& rng)
{
    Mono out(Frames(1.4, sr));
    double phase = 0, phase2 = 0;
    Biquad skin(FilterType::LowPass, 800, 0.7, sr);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / sr;
        const double f = 48.0 + 70.0 * std::exp(-t / 0.05);
        phase += f / sr;
        phase2 += f * 1.6 / sr;
        const double body = FastSine(phase) * Hit(t, 0.002, 0.3) + 0.4 * FastSine(phase2) * Hit(t, 0.002, 0.15);
        const double noise = skin.Process(rng.Bipolar()) * std::exp(-t / 0.03) * 0.8;
        out[n] = Saturate(static_cast<float>(body + noise), 1.8f) * vel * 0.9f;
    }
    FadeEdges(out, 0, Frames(0.1, sr));
    return out;
}

Mono Snare(const Instrument& in, float vel, double sr, Rng& rng)
{
    Mono out(Frames(0.35, sr));
    Biquad hp(FilterType::HighPass, 900, 0.7, sr), sheen(FilterType::Peak, 5000, 1.0, sr, 6.0);
    double p1 = 0, p2 = 0;
    // Brightness lowers the drum's tone against the noise: 2 halves it. The floor of 0.3 limits
    // the boost to about 3.3 and keeps a brightness of 0 from dividing by zero.
    const float tone = 1.0f / std::max(0.3f, in.brightness);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / sr;
        p1 += 185.0 / sr;
        p2 += 330.0 / sr;
        const double body =
            (FastSine(p1) * std::exp(-t / 0.07) + 0.5 * FastSine(p2) * std::exp(-t / 0.05)) * 0.5 * tone;
        const double noise = sheen.Process(hp.Process(rng.Bipolar())) * Hit(t, 0.0008, 0.13) * 0.7;
        // The body envelopes start at full level, so this 0.8 ms ramp prevents a click at the
        // onset.
        out[n] = static_cast<float>(body * std::min(1.0, t / 0.0008) + noise) * vel;
    }
    FadeEdges(out, 0, Frames(0.05, sr));
    return out;
}

// Six square waves at clashing ratios under a high-pass: the metal of hats and cymbals.
Mono Metal(double seconds, double tau, double base, double hpHz, float vel, double sr, Rng& rng, float noiseMix)
{
    static constexpr double kRatios[] = {1.0, 1.4827, 1.8003, 2.5460, 2.6303, 3.8966};
    Mono out(Frames(seconds, sr));
    std::array<Oscillator, 6> osc;
    for (auto& o : osc)
        o = Oscillator(rng.Uniform());
    Biquad4 hp(FilterType::HighPass, hpHz, sr);
    Biquad air(FilterType::Peak, 9000, 0.8, sr, 4.0);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / sr;
        float s = 0;
        for (size_t i = 0; i < osc.size(); ++i)
            s += osc[i].Next(Wave::Square, base * kRatios[i], sr);
        // Dividing by six brings the summed squares back to about the range of one, so noiseMix is
        // a true crossfade between metal and noise.
        s = s * (1.0f - noiseMix) / 6.0f + rng.Bipolar() * noiseMix;
        out[n] = air.Process(hp.Process(s)) * static_cast<float>(Hit(t, 0.0008, tau)) * vel;
    }
    // Short hits get a shorter fade: a 0.12 s closed hat fades over 0.04 s, leaving its onset
    // untouched.
    FadeEdges(out, 0, Frames(std::min(0.05, seconds / 3), sr));
    return out;
}

// Lays a noise burst with an 80 ms decay over a long Metal hit, then fades the sum over the last
// 0.3 s.
Mono Crash(float vel, double sr, Rng& rng)
{
    Mono out = Metal(3.0, 0.9, 540, 3000, vel * 0.8f, sr, rng, 0.6f);
    Biquad hp(FilterType::HighPass, 2000, 0.7, sr);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / sr;
        out[n] += hp.Process(rng.Bipolar()) * static_cast<float>(std::exp(-t / 0.08)) * 0.5f * vel;
    }
    FadeEdges(out, 0, Frames(0.3, sr));
    return out;
}

Mono Tom(double f, float vel, double sr, Rng& rng)
{
    Mono out(Frames(0.7, sr));
    double phase = 0;
    Biquad stick(FilterType::LowPass, 2000, 0.7, sr);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / sr;
        // Starts 60 % above the note and drops to it, so a 100 Hz tom begins at 160 Hz.
        phase += f * (1.0 + 0.6 * std::exp(-t / 0.04)) / sr;
        const double body = FastSine(phase) * Hit(t, 0.001, 0.28);
        const double noise = stick.Process(rng.Bipolar()) * std::exp(-t / 0.02) * 0.3;
        out[n] = Saturate(static_cast<float>(body + noise), 1.3f) * vel * 0.8f;
    }
    FadeEdges(out, 0, Frames(0.05, sr));
    return out;
}

Mono Timpani(double f, float vel, double sr, Rng& rng)
{
    // The three tables are read with one index and must keep as many entries as phase has. Higher
    // partials are quieter and die sooner, leaving the fundamental to carry the pitch.
    static constexpr double kPartials[] = {1.0, 1.504, 1.742, 2.0, 2.245};
    static constexpr double kLevels[] = {1.0, 0.6, 0.3, 0.25, 0.15};
    static constexpr double kDecays[] = {1.6, 1.0, 0.7, 0.6, 0.5};
    Mono out(Frames(2.5, sr));
    std::array<double, 5> phase{};
    Biquad mallet(FilterType::LowPass, 1200, 0.7, sr);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / sr;
        // The strike starts 2 % sharp, about 34 cents, and relaxes to the note.
        const double glide = 1.0 + 0.02 * std::exp(-t / 0.1);
        double s = 0;
        for (size_t i = 0; i < phase.size(); ++i) {
            phase[i] += f * kPartials[i] * glide / sr;
            s += FastSine(phase[i]) * kLevels[i] * Hit(t, 0.002, kDecays[i]);
        }
        s += mallet.Process(rng.Bipolar()) * std::exp(-t / 0.015) * 0.5;
        out[n] = static_cast<float>(s) * vel * 0.45f;
    }
    FadeEdges(out, 0, Frames(0.2, sr));
    return out;
}

}  // namespace

// A new drum voice has to be added here, or it falls through to false. Bell counts as pitched
// although it ignores the held time.
bool IsDrum(Voice voice)
{
    switch (voice) {
    case Voice::Kick:
    case Voice::BigDrum:
    case Voice::Snare:
    case Voice::HatClosed:
    case Voice::HatOpen:
    case Voice::Crash:
    case Voice::Tom:
    case Voice::Timpani: return true;
    default: return false;
    }
}

// Tom and Timpani use the pitch but not the held time; the other drums use neither. A voice
// outside the enum's values yields a default Mono.
Mono RenderNote(const Instrument& instrument, int pitch, double held, float velocity, double sampleRate, Rng& rng)
{
    const double f = MidiToHz(pitch);
    held = std::max(held, 0.01);
    switch (instrument.voice) {
    case Voice::Brass: return Brass(instrument, f, held, velocity, sampleRate, rng, false);
    case Voice::Horn: return Brass(instrument, f, held, velocity, sampleRate, rng, true);
    case Voice::Strings: return Strings(instrument, f, held, velocity, sampleRate, rng, false);
    case Voice::Staccato: return Strings(instrument, f, held, velocity, sampleRate, rng, true);
    case Voice::Choir: return Choir(instrument, f, held, velocity, sampleRate, rng);
    case Voice::Bass: return Bass(instrument, f, held, velocity, sampleRate, rng);
    case Voice::Pluck: return Pluck(instrument, f, held, velocity, sampleRate, rng);
    case Voice::Bell: return Bell(instrument, f, velocity, sampleRate);
    case Voice::Kick: return Kick(velocity, sampleRate, rng);
    case Voice::BigDrum: return BigDrum(velocity, sampleRate, rng);
    case Voice::Snare: return Snare(instrument, velocity, sampleRate, rng);
    case Voice::HatClosed: return Metal(0.12, 0.03, 360, 7000, velocity * 0.6f, sampleRate, rng, 0.5f);
    case Voice::HatOpen: return Metal(0.8, 0.25, 360, 6500, velocity * 0.5f, sampleRate, rng, 0.5f);
    case Voice::Crash: return Crash(velocity, sampleRate, rng);
    case Voice::Tom: return Tom(f, velocity, sampleRate, rng);
    case Voice::Timpani: return Timpani(f, velocity, sampleRate, rng);
    }
    return {};
}

}  // namespace soundgen

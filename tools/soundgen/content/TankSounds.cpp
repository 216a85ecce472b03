#include "tools/soundgen/content/FxKit.h"
#include "tools/soundgen/content/SoundEffects.h"
#include "tools/soundgen/synth/Effects.h"

#include <array>
#include <cmath>

namespace soundgen {

namespace {

constexpr double kLoopSeconds = 2.0;
constexpr double kCrossfade = 0.12;

// A gun blast: low body, a sharp crack, a burst of pressure and a rolling tail with echoes off the ground
// and nearby cover. `size` 1 is the standard cannon.
Clip CannonShot(double size, uint64_t seed)
{
    Mono x;
    Rng rng(seed);
    AddThump(x, 0.0, 150 / size, 48 / size, 0.12 * size, 1.0f);
    AddThump(x, 0.0, 90 / size, 36 / size, 0.2 * size, 0.6f);
    AddNoise(x, 0.0, {0.0005, 0.05, 0.25}, FilterType::HighPass, 2500, 1200, 0.7, 0.9f, rng);
    AddNoise(x, 0.0, {0.001, 0.18 * size, 1.2 * size}, FilterType::LowPass, 3000 / size, 200 / size, 0.7, 1.0f, rng);
    AddNoise(x, 0.02, {0.05, 0.6 * size, 2.0 * size}, FilterType::LowPass, 400, 120, 0.7, 0.35f, rng);
    Drive(x, 2.5f);
    AddEcho(x, 0.13, 900, 0.25f);
    AddEcho(x, 0.31, 600, 0.15f);
    AddRoom(x, 0.75, 0.5, 0.2f, 1.0);
    return FinishEffect(std::move(x), 0.95f);
}

// One machine-gun round: crack, a short body, the blast and the bolt.
void AddMgRound(Mono& x, double at, float level, double pitch, Rng& rng)
{
    AddNoise(x, at, {0.0003, 0.012, 0.06}, FilterType::HighPass, 1800 * pitch, 1500 * pitch, 0.7, 1.0f * level, rng);
    AddThump(x, at, 320 * pitch, 140 * pitch, 0.025, 0.7f * level);
    AddNoise(x, at + 0.002, {0.001, 0.04, 0.18}, FilterType::LowPass, 1500 * pitch, 400, 0.7, 0.45f * level, rng);
    AddClick(x, at + 0.03, 5000, 0.2f * level, rng);
}

// Loops are built past their end, then the overhang is blended into the head.
Clip Loop(Mono x, float drive, float peak)
{
    CrossfadeLoop(x, Frames(kLoopSeconds, kEffectRate), false);  // mostly periodic: equal gain
    Drive(x, drive);
    return FinishLoop(std::move(x), peak);
}

// A diesel at a firing rate (pulses per second, a whole number of them in the loop) and a load 0..1:
// exhaust pulses with a little unevenness, the half-rate rumble of uneven cylinders, gear whine and fan.
Clip Engine(double firing, double load, uint64_t seed)
{
    const double rate = kEffectRate;
    const size_t frames = Frames(kLoopSeconds + kCrossfade, rate);
    const int pulsesPerLoop = static_cast<int>(std::lround(firing * kLoopSeconds));
    Rng rng(seed);
    std::vector<float> strength(static_cast<size_t>(pulsesPerLoop));
    for (size_t k = 0; k < strength.size(); ++k)
        strength[k] = 1.0f + 0.15f * rng.Bipolar() + ((k % 2) ? -0.2f : 0.2f);

    Mono x(frames, 0.0f);
    Biquad exhaust(FilterType::LowPass, 600 + 900 * load, 0.8, rate);
    Biquad4 fan(FilterType::HighPass, 3000, rate);
    const double whineHz = std::round(firing * 6.1 * kLoopSeconds) / kLoopSeconds;  // whole cycles per loop
    const double pulseTau = 1.0 / (firing * 2.5);
    for (size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / rate;
        // The pulses sit half a period off the loop's start; each rises over half a millisecond.
        const double cycles = t * firing + 0.5;
        const double sincePulse = std::fmod(cycles, 1.0) / firing;
        const auto k = static_cast<size_t>(std::floor(cycles)) % strength.size();
        const double env = strength[k] * std::exp(-sincePulse / pulseTau) * std::min(1.0, sincePulse / 0.0005);
        // Each firing rings the block and the hull for a moment.
        float s = static_cast<float>(std::sin(2.0 * M_PI * firing * 2.2 * sincePulse) *
                                     std::exp(-sincePulse / (pulseTau * 1.5)) * std::min(1.0, sincePulse / 0.0005)) *
                  strength[k] * 0.7f;
        s += exhaust.Process(rng.Bipolar()) * static_cast<float>(env) * (0.8f + 0.6f * static_cast<float>(load));
        s += static_cast<float>(std::sin(M_PI * firing * t)) * 0.25f;  // half the firing rate
        s += static_cast<float>(std::sin(2.0 * M_PI * whineHz * t)) * static_cast<float>(0.02 + 0.05 * load);
        s += fan.Process(rng.Bipolar()) * static_cast<float>(0.02 + 0.05 * load);
        x[n] = s;
    }
    return Loop(std::move(x), 1.5f, 0.8f);
}

}  // namespace

Clip TankCannon() { return CannonShot(1.0, 101); }
Clip TankCannonHeavy() { return CannonShot(1.35, 102); }

Clip TankMgShot()
{
    Mono x;
    Rng rng(103);
    AddMgRound(x, 0.0, 1.0f, 1.0, rng);
    Drive(x, 2.0f);
    AddRoom(x, 0.6, 0.5, 0.2f, 0.3);
    return FinishEffect(std::move(x), 0.9f);
}

// Seven rounds at about 700 a minute, and the brass of the cases.
Clip TankMgBurst()
{
    Mono x;
    Rng rng(104);
    for (int i = 0; i < 7; ++i) {
        const double at = 0.085 * i + 0.004 * rng.Bipolar() + 0.004;
        AddMgRound(x, at, 0.85f + 0.15f * rng.Uniform(), 1.0 + 0.04 * rng.Bipolar(), rng);
        AddRing(x, at + 0.12 + 0.03 * rng.Uniform(), {5200 + 400 * rng.Bipolar(), 7300}, 0.02, 0.04f);
    }
    Drive(x, 2.0f);
    AddEcho(x, 0.11, 1200, 0.15f);
    AddRoom(x, 0.65, 0.5, 0.2f, 0.4);
    return FinishEffect(std::move(x), 0.9f);
}

// A shell striking the ground: a thud, thrown dirt and falling debris.
Clip TankShellImpact()
{
    Mono x;
    Rng rng(105);
    AddThump(x, 0.0, 110, 45, 0.12, 1.0f);
    AddNoise(x, 0.0, {0.001, 0.2, 1.0}, FilterType::LowPass, 2500, 300, 0.7, 0.9f, rng);
    AddNoise(x, 0.0, {0.0005, 0.02, 0.1}, FilterType::HighPass, 2000, 1500, 0.7, 0.5f, rng);
    for (int i = 0; i < 14; ++i) {
        const double at = 0.06 + 0.7 * rng.Uniform() * rng.Uniform();
        AddClick(x, at, 700 + 2500 * rng.Uniform(), 0.25f * (1.0f - static_cast<float>(at)), rng);
    }
    Drive(x, 2.0f);
    AddEcho(x, 0.17, 700, 0.18f);
    AddRoom(x, 0.75, 0.5, 0.2f, 0.8);
    return FinishEffect(std::move(x), 0.92f);
}

// A tank going up: a deep blast, a long roll, crackling fire and bits of metal.
Clip TankExplosion()
{
    Mono x;
    Rng rng(106);
    AddThump(x, 0.0, 80, 34, 0.28, 1.0f);
    AddNoise(x, 0.0, {0.002, 0.5, 2.5}, FilterType::LowPass, 4000, 150, 0.7, 1.0f, rng);
    AddNoise(x, 0.0, {0.0005, 0.03, 0.15}, FilterType::HighPass, 1800, 1200, 0.7, 0.6f, rng);
    AddNoise(x, 0.1, {0.3, 0.8, 2.8}, FilterType::LowPass, 300, 90, 0.7, 0.4f, rng);
    for (int i = 0; i < 30; ++i) {
        const double at = 0.05 + 2.0 * rng.Uniform() * rng.Uniform();
        AddClick(x, at, 600 + 3000 * rng.Uniform(), 0.3f * static_cast<float>(1.0 - at / 2.2), rng);
    }
    AddRing(x, 0.3, {700, 1800, 2900}, 0.05, 0.08f);
    AddRing(x, 0.55, {950, 2300}, 0.04, 0.06f);
    Drive(x, 3.0f);
    AddEcho(x, 0.2, 600, 0.2f);
    AddRoom(x, 0.85, 0.5, 0.3f, 1.5);
    return FinishEffect(std::move(x), 0.95f);
}

// A round glancing off armour: a metal ping and a falling whine.
Clip TankRicochet()
{
    Mono x;
    Rng rng(107);
    AddClick(x, 0.0, 3000, 0.6f, rng);
    AddRing(x, 0.0, {2100, 3400, 5700}, 0.05, 0.5f);
    AddTone(x, 0.01, {0.01, 0.25, 0.55}, 3800, 1300, 0.45, Wave::Sine, 0.4f);
    AddNoise(x, 0.01, {0.01, 0.2, 0.5}, FilterType::BandPass, 4000, 1500, 8.0, 0.6f, rng);
    AddRoom(x, 0.7, 0.45, 0.2f, 0.4);
    return FinishEffect(std::move(x), 0.85f);
}

// The breech opening, the shell sliding home and the breech closing.
Clip TankReload()
{
    Mono x;
    Rng rng(108);
    AddClick(x, 0.0, 2500, 0.6f, rng);
    AddRing(x, 0.0, {900, 2300}, 0.02, 0.25f);
    AddNoise(x, 0.08, {0.03, 0.15, 0.25}, FilterType::BandPass, 1200, 2400, 1.5, 0.3f, rng);
    AddThump(x, 0.38, 160, 90, 0.04, 0.7f);
    AddRing(x, 0.38, {600, 1500, 2600}, 0.05, 0.3f);
    AddClick(x, 0.38, 1800, 0.7f, rng);
    AddClick(x, 0.46, 3500, 0.4f, rng);
    AddRoom(x, 0.6, 0.5, 0.15f, 0.2);
    return FinishEffect(std::move(x), 0.85f);
}

Clip TankEngineIdle() { return Engine(70, 0.0, 109); }
Clip TankEngineMove() { return Engine(90, 1.0, 110); }

// Track links over the sprockets: a steady clank (a whole number per loop), a slower sprocket knock,
// a squeak now and then and ground rumble.
Clip TankTracks()
{
    const double rate = kEffectRate;
    const double total = kLoopSeconds + kCrossfade;
    Mono x(Frames(total, rate), 0.0f);
    Rng rng(111);
    constexpr int kClanks = 28;
    std::array<float, kClanks> level{};
    std::array<double, kClanks> tone{};
    for (int k = 0; k < kClanks; ++k) {
        level[static_cast<size_t>(k)] = 0.6f + 0.4f * rng.Uniform();
        tone[static_cast<size_t>(k)] = 1.0 + 0.06 * rng.Bipolar();
    }
    // The clanks sit half a period off the loop's start, so the turn falls between two of them.
    const double period = kLoopSeconds / kClanks;
    for (int k = 0; (k + 0.5) * period < total; ++k) {
        const auto i = static_cast<size_t>(k % kClanks);
        const double at = (k + 0.5) * period;
        AddRing(x, at, {850 * tone[i], 1430 * tone[i], 2270 * tone[i], 3100 * tone[i]}, 0.012, 0.25f * level[i]);
        AddClick(x, at, 2500 * tone[i], 0.3f * level[i], rng);
        if (k % 2 == 0)
            AddThump(x, at, 200, 120, 0.02, 0.35f);
        if (k % kClanks == 5 || k % kClanks == 19)
            AddTone(x, at, {0.03, 0.08, 0.15}, 1800, 1650, 0.15, Wave::Sine, 0.05f);
    }
    Biquad rumble(FilterType::LowPass, 150, 0.7, rate);
    for (float& v : x)
        v += rumble.Process(rng.Bipolar()) * 0.8f;
    x.resize(Frames(total, rate));  // layers may ring past the end
    return Loop(std::move(x), 1.3f, 0.8f);
}

}  // namespace soundgen

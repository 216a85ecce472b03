#include "tools/soundgen/content/FxKit.h"
#include "tools/soundgen/content/SoundEffects.h"
#include "tools/soundgen/synth/Instruments.h"
#include "tools/soundgen/synth/Oscillator.h"

namespace soundgen {

namespace {

Mono BellNote(int pitch, float velocity, Rng& rng, float brightness = 1.5f, float ring = 0.2f)
{
    return RenderNote({Voice::Bell, brightness, -1, ring}, pitch, 0.1, velocity, kEffectRate, rng);
}

}  // namespace

// Top menu buttons: a bright click with a rising blip.
Clip UiTopButton()
{
    Mono x;
    Rng rng(11);
    AddClick(x, 0, 3200, 0.5f, rng);
    AddTone(x, 0.002, {0.002, 0.035, 0.12}, 1100, 1650, 0.04, Wave::Sine, 0.6f);
    AddTone(x, 0.002, {0.002, 0.02, 0.08}, 2200, 3300, 0.04, Wave::Sine, 0.15f);
    AddRoom(x, 0.6, 0.5, 0.15f, 0.12);
    return FinishEffect(std::move(x), 0.8f);
}

// Action buttons: a rounder, lower tock.
Clip UiSubButton()
{
    Mono x;
    Rng rng(12);
    AddClick(x, 0, 1800, 0.45f, rng);
    AddTone(x, 0.001, {0.002, 0.03, 0.1}, 720, 620, 0.03, Wave::Sine, 0.7f);
    AddTone(x, 0.001, {0.002, 0.015, 0.06}, 1440, 1240, 0.03, Wave::Sine, 0.2f);
    AddRoom(x, 0.6, 0.5, 0.12f, 0.1);
    return FinishEffect(std::move(x), 0.8f);
}

// Sub-tabs: a short tick with a brush of air.
Clip UiTab()
{
    Mono x;
    Rng rng(13);
    AddClick(x, 0, 4500, 0.6f, rng);
    AddTone(x, 0.0, {0.001, 0.015, 0.05}, 1600, 1450, 0.02, Wave::Sine, 0.35f);
    AddNoise(x, 0.0, {0.004, 0.015, 0.05}, FilterType::BandPass, 6000, 3500, 1.0, 0.25f, rng);
    return FinishEffect(std::move(x), 0.75f);
}

// Options: two quick soft notes, up a fifth.
Clip UiOption()
{
    Mono x;
    Rng rng(14);
    AddClick(x, 0, 2500, 0.2f, rng);
    AddTone(x, 0.0, {0.003, 0.025, 0.07}, 880, 880, 0, Wave::Triangle, 0.45f);
    AddTone(x, 0.045, {0.003, 0.035, 0.1}, 1320, 1320, 0, Wave::Triangle, 0.45f);
    AddRoom(x, 0.6, 0.5, 0.15f, 0.1);
    return FinishEffect(std::move(x), 0.75f);
}

// Error notice: two falling buzzes.
Clip UiMessageError()
{
    Mono x;
    AddTone(x, 0.0, {0.004, 1.0, 0.11}, 311, 311, 0, Wave::Square, 0.35f);
    AddTone(x, 0.0, {0.004, 1.0, 0.11}, 314, 314, 0, Wave::Saw, 0.2f);
    AddTone(x, 0.14, {0.004, 0.2, 0.18}, 233, 226, 0.18, Wave::Square, 0.35f);
    AddTone(x, 0.14, {0.004, 0.2, 0.18}, 235, 228, 0.18, Wave::Saw, 0.2f);
    Biquad lp(FilterType::LowPass, 2400, 0.8, kEffectRate);
    for (float& v : x)
        v = lp.Process(v);
    AddRoom(x, 0.6, 0.5, 0.12f, 0.1);
    return FinishEffect(std::move(x), 0.8f);
}

// Back to the top menu: a falling whoosh settling on a soft major chord.
Clip UiTopMenu()
{
    Mono x;
    Rng rng(15);
    AddNoise(x, 0.0, {0.06, 0.12, 0.3}, FilterType::BandPass, 2800, 500, 1.5, 0.6f, rng);
    for (int i = 0; i < 3; ++i)
        AddNote(x, 0.08 + 0.02 * i, BellNote(72 + (i == 0 ? 0 : i == 1 ? 4 : 7), 0.5f, rng, 1.0f, 0.18f), 0.6f);
    AddRoom(x, 0.7, 0.4, 0.2f, 0.25);
    return FinishEffect(std::move(x), 0.8f);
}

// Picking a tank: a heavy clamp, a hiss of hydraulics and a servo.
Clip UiGarage()
{
    Mono x;
    Rng rng(16);
    AddThump(x, 0.0, 150, 70, 0.05, 0.8f);
    AddClick(x, 0.0, 1500, 0.6f, rng);
    AddRing(x, 0.0, {420, 1130, 1870, 2650}, 0.06, 0.3f);
    AddNoise(x, 0.06, {0.02, 0.1, 0.3}, FilterType::HighPass, 3500, 2500, 0.7, 0.2f, rng);
    AddTone(x, 0.12, {0.03, 0.15, 0.28}, 180, 260, 0.25, Wave::Triangle, 0.12f);
    AddRoom(x, 0.65, 0.5, 0.18f, 0.15);
    return FinishEffect(std::move(x), 0.85f);
}

// Picking a part to upgrade: a ratchet speeding up, then a rising sparkle.
Clip UiUpgrade()
{
    Mono x;
    Rng rng(17);
    double t = 0;
    for (double gap : {0.05, 0.04, 0.032, 0.026, 0.0}) {
        AddClick(x, t, 2600, 0.5f, rng);
        AddRing(x, t, {1800, 3100}, 0.01, 0.15f);
        t += gap;
    }
    const int arpeggio[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        AddNote(x, t + 0.03 + 0.05 * i, BellNote(arpeggio[i], 0.6f + 0.1f * i, rng), 0.5f);
    AddRoom(x, 0.7, 0.4, 0.2f, 0.2);
    return FinishEffect(std::move(x), 0.85f);
}

// Picking a consumable: a pop and a glint.
Clip UiConsume()
{
    Mono x;
    Rng rng(18);
    AddTone(x, 0.0, {0.002, 0.035, 0.1}, 280, 900, 0.04, Wave::Sine, 0.7f);
    AddClick(x, 0.0, 2000, 0.3f, rng);
    AddNote(x, 0.05, BellNote(91, 0.6f, rng), 0.35f);
    AddNote(x, 0.1, BellNote(98, 0.5f, rng), 0.3f);
    AddRoom(x, 0.7, 0.4, 0.18f, 0.2);
    return FinishEffect(std::move(x), 0.8f);
}

// Opening a box: the latch, the lid, and a shimmering chord.
Clip UiBoxOpen()
{
    Mono x;
    Rng rng(19);
    AddClick(x, 0.0, 2000, 0.6f, rng);
    AddThump(x, 0.0, 220, 120, 0.03, 0.5f);
    AddRing(x, 0.0, {980, 2450}, 0.02, 0.2f);
    AddNoise(x, 0.05, {0.15, 0.15, 0.45}, FilterType::BandPass, 400, 3200, 1.2, 0.35f, rng);
    const int chord[] = {84, 88, 91, 98, 96};
    for (int i = 0; i < 5; ++i)
        AddNote(x, 0.18 + 0.045 * i, BellNote(chord[i], 0.75f, rng, 1.5f, 0.4f), 0.45f);
    AddNoise(x, 0.2, {0.1, 0.4, 1.0}, FilterType::BandPass, 7000, 9000, 2.0, 0.08f, rng);
    AddRoom(x, 0.8, 0.35, 0.3f, 0.5);
    return FinishEffect(std::move(x), 0.85f);
}

// The mission board: a snare roll swelling into a drum hit and a brass chord.
Clip UiCampaign()
{
    Mono x;
    Rng rng(20);
    const double rollEnd = 0.5;
    for (double t = 0; t < rollEnd; t += 1.0 / 24.0)
        AddNote(x, t,
                RenderNote({Voice::Snare, 1.8f}, 60, 0.05, 0.15f + 0.6f * static_cast<float>(t / rollEnd), kEffectRate,
                           rng),
                0.5f);
    AddNote(x, rollEnd, RenderNote({Voice::BigDrum}, 36, 0.3, 1.0f, kEffectRate, rng), 0.8f);
    AddNote(x, rollEnd, RenderNote({Voice::HatOpen}, 60, 0.3, 1.0f, kEffectRate, rng), 0.5f);
    for (int pitch : {62, 66, 69, 74})
        AddNote(x, rollEnd, RenderNote({Voice::Brass, 1.2f}, pitch, 0.45, 0.95f, kEffectRate, rng), 0.45f);
    AddRoom(x, 0.8, 0.4, 0.3f, 0.6);
    return FinishEffect(std::move(x), 0.9f);
}

}  // namespace soundgen

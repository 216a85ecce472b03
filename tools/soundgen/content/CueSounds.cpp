#include "tools/soundgen/content/FxKit.h"
#include "tools/soundgen/content/SoundEffects.h"
#include "tools/soundgen/synth/Song.h"

#include <string>

namespace soundgen {

namespace {

// A short scored jingle, mono.
Clip Jingle(Song& song)
{
    Stereo stereo = song.Render();
    return FinishEffect(Downmix(stereo), 0.9f);
}

}  // namespace

// Switching to the gun sight: a servo whine up to a lens click.
Clip IngameZoom()
{
    Mono x;
    Rng rng(31);
    AddTone(x, 0.0, {0.03, 0.3, 0.24}, 380, 1100, 0.22, Wave::Triangle, 0.3f);
    AddTone(x, 0.0, {0.03, 0.3, 0.24}, 760, 2200, 0.22, Wave::Sine, 0.08f);
    AddNoise(x, 0.0, {0.05, 0.2, 0.24}, FilterType::BandPass, 1500, 4000, 2.0, 0.12f, rng);
    AddClick(x, 0.235, 3500, 0.7f, rng);
    AddThump(x, 0.235, 320, 200, 0.02, 0.35f);
    AddRing(x, 0.235, {2400, 4100}, 0.015, 0.15f);
    AddRoom(x, 0.6, 0.5, 0.12f, 0.12);
    return FinishEffect(std::move(x), 0.85f);
}

// Hit points at 40 %: a two-tone alert, twice.
Clip IngameWarning()
{
    Mono x;
    for (int i = 0; i < 2; ++i) {
        const double t = 0.32 * i;
        AddTone(x, t, {0.004, 5.0, 0.14}, 880, 880, 0, Wave::Square, 0.22f);
        AddTone(x, t, {0.004, 5.0, 0.14}, 880, 880, 0, Wave::Sine, 0.3f);
        AddTone(x, t + 0.16, {0.004, 5.0, 0.14}, 660, 660, 0, Wave::Square, 0.22f);
        AddTone(x, t + 0.16, {0.004, 5.0, 0.14}, 660, 660, 0, Wave::Sine, 0.3f);
    }
    Biquad lp(FilterType::LowPass, 3500, 0.7, kEffectRate);
    for (float& v : x)
        v = lp.Process(v);
    AddRoom(x, 0.65, 0.5, 0.15f, 0.2);
    return FinishEffect(std::move(x), 0.6f);  // square tones are loud for their peak
}

// Hit points at 20 %: a fast rising alarm, five pulses.
Clip IngameDanger()
{
    Mono x;
    for (int i = 0; i < 5; ++i) {
        const double t = 0.2 * i;
        AddTone(x, t, {0.003, 5.0, 0.17}, 750, 1250, 0.17, Wave::Saw, 0.25f);
        AddTone(x, t, {0.003, 5.0, 0.17}, 1500, 2500, 0.17, Wave::Square, 0.08f);
    }
    Biquad lp(FilterType::LowPass, 4000, 0.7, kEffectRate);
    for (float& v : x)
        v = Saturate(lp.Process(v) * 2.0f, 1.5f);
    AddRoom(x, 0.65, 0.5, 0.12f, 0.2);
    return FinishEffect(std::move(x), 0.65f);
}

// Victory: a brass fanfare up the C major triad to a held chord with timpani and cymbal.
Clip ResultWin()
{
    Song song(126, 2, kEffectRate);
    song.room = {0.82, 0.35, 0.02};
    song.SetChords("C C");
    Part& brass = song.Add({Voice::Brass, 1.2f}, {.gain = 0.7f, .reverb = 0.35f, .legato = 0.9f, .humanize = 0});
    song.Melody(brass, 0, "G4:2 C5:2 E5:2 G5:3! E5:1 G5:6! | C6:16! |");
    Part& horns = song.Add({Voice::Horn, 1.1f}, {.gain = 0.45f, .reverb = 0.4f, .legato = 1.0f, .humanize = 0});
    song.Chords(horns, 1, 2, "X---------------", 55, 4);
    Part& strings = song.Add({Voice::Strings}, {.gain = 0.35f, .reverb = 0.45f, .legato = 1.0f, .humanize = 0});
    song.Chords(strings, 1, 2, "x---------------", 48, 4);
    Part& timpani = song.Add({Voice::Timpani}, {.gain = 0.5f, .reverb = 0.3f, .humanize = 0});
    song.Hits(timpani, 0, 2, "X.......xxxxxxxx X...............", 36);
    Part& crash = song.Add({Voice::Crash}, {.gain = 0.3f, .reverb = 0.3f, .humanize = 0});
    song.Hits(crash, 1, 2, "X...............");
    return Jingle(song);
}

// Defeat: a slow falling horn line over dark strings, ending open on the fifth.
Clip ResultDefeat()
{
    Song song(84, 2, kEffectRate);
    song.room = {0.84, 0.4, 0.02};
    song.SetChords("Fm Cm");
    Part& horn = song.Add({Voice::Horn, 0.8f}, {.gain = 0.6f, .reverb = 0.45f, .legato = 0.98f, .humanize = 0});
    song.Melody(horn, 0, "C5:4 Bb4:4 Ab4:4 G4:4 | G4:10 r:6 |");
    Part& strings = song.Add({Voice::Strings, 0.7f}, {.gain = 0.45f, .reverb = 0.5f, .legato = 1.0f, .humanize = 0});
    song.Chords(strings, 0, 1, "x---------------", 41, 3);
    song.Chords(strings, 1, 2, "x---------......", 36, 4);
    Part& timpani = song.Add({Voice::Timpani}, {.gain = 0.45f, .reverb = 0.35f, .humanize = 0});
    song.Hits(timpani, 1, 2, "x...............", 36, 0.7f);
    return Jingle(song);
}

}  // namespace soundgen

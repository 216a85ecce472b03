// The synthesiser's parts where a slip would quietly spoil every clip: notation, filters, WAV output,
// loop joins and the measurements the clip checks rely on.
#include "platform/audio/PcmData.h"
#include "tools/soundgen/content/SoundEffects.h"
#include "tools/soundgen/synth/Analysis.h"
#include "tools/soundgen/synth/Filter.h"
#include "tools/soundgen/synth/Oscillator.h"
#include "tools/soundgen/synth/Score.h"
#include "tools/soundgen/synth/Song.h"
#include "tools/soundgen/synth/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace soundgen;

namespace {

// The phase is in radians. The peak is 1, so over whole cycles the RMS is about 0.707, which the
// filter checks rely on.
Mono Sine(double hz, double seconds, int rate, double phase = 0)
{
    Mono x(Frames(seconds, rate));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i) / rate + phase));
    return x;
}

}  // namespace

TEST(Score, ReadsPitchesChordsAndMelodies)
{
    const std::pair<const char*, int> pitches[] = {{"C4", 60},  {"A4", 69},  {"Bb3", 58},
                                                   {"F#5", 78}, {"Cb4", 59}, {"E1", 28}};
    for (const auto& [name, midi] : pitches)
        EXPECT_EQ(ParsePitch(name), midi) << name;
    for (const char* bad : {"H4", "C", "C#", "C9x", "4C", ""})
        EXPECT_FALSE(ParsePitch(bad)) << bad;

    EXPECT_EQ(ChordTones(*ParseChord("Dm"), 50, 4), (std::vector<int>{50, 53, 57, 62}));
    EXPECT_EQ(ChordTones(*ParseChord("Bb"), 50, 3), (std::vector<int>{50, 53, 58}));  // first inversion from D3
    EXPECT_EQ(ChordTones(*ParseChord("F#m7"), 54, 4), (std::vector<int>{54, 57, 61, 64}));
    EXPECT_FALSE(ParseChord("Xm"));
    EXPECT_FALSE(ParseChord("Cmaj9"));

    std::vector<Note> notes;
    std::string error;
    ASSERT_TRUE(ParseMelody("A3:3 D4:1 A4:8! r:4 |G4 r:12", 8.0, 12, notes, error)) << error;
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_DOUBLE_EQ(notes[1].beat, 8.75);
    EXPECT_EQ(notes[2].pitch, 81);
    EXPECT_GT(notes[2].velocity, notes[1].velocity);
    EXPECT_DOUBLE_EQ(notes[3].beat, 12.0);  // the rest moved it on, and its length carried over
    EXPECT_DOUBLE_EQ(notes[3].beats, 1.0);

    notes.clear();
    EXPECT_FALSE(ParseMelody("C4:4 D4:4 E4:4 | F4:16", 0, 0, notes, error));
    EXPECT_NE(error.find("12 steps"), std::string::npos) << error;
}

TEST(Score, MistakesInASongAreReported)
{
    // The arguments are tempo, bars and sample rate. Mistakes do not throw; the song keeps them
    // for Error(), so a fresh song is used for the second case.
    Song song(120, 2, 8000);
    Part& part = song.Add({Voice::Bass}, {});
    song.Bass(part, 0, 2, "R-R-R-R-", 36);  // half a bar
    EXPECT_NE(song.Error().find("whole number of bars"), std::string::npos);
    Song chords(120, 2, 8000);
    chords.SetChords("C Q");
    EXPECT_NE(chords.Error().find("bad chord"), std::string::npos);
}

TEST(Filters, PassAndStopWhereTheySay)
{
    const int rate = 44100;
    // At Q 0.707 a two-pole low-pass has dropped 3 dB at its cutoff, a gain of 0.707. Ten times
    // higher it is down about 40 dB, a gain near 0.01.
    Biquad lp(FilterType::LowPass, 1000, 0.707, rate);
    EXPECT_NEAR(lp.Magnitude(100, rate), 1.0, 0.02);
    EXPECT_NEAR(lp.Magnitude(1000, rate), 0.707, 0.02);
    EXPECT_LT(lp.Magnitude(10000, rate), 0.02);
    EXPECT_NEAR(Biquad(FilterType::BandPass, 2000, 2, rate).Magnitude(2000, rate), 1.0, 0.01);
    // A boost of 6 dB is 10^(6/20), about 1.995, hence the expected gain of 2.
    EXPECT_NEAR(Biquad(FilterType::Peak, 1800, 1, rate, 6.0).Magnitude(1800, rate), 2.0, 0.02);

    // Run real signal through the 24 dB slope used for the radio band.
    for (const auto& [hz, passes] : {std::pair{100.0, false}, std::pair{1000.0, true}}) {
        // A new filter for each tone, so no state from the first leaks into the second.
        Biquad4 hp(FilterType::HighPass, 300, rate);
        Mono x = Sine(hz, 0.5, rate);
        for (float& v : x)
            v = hp.Process(v);
        // Only the second half is measured, because the filter needs time to settle from its zero
        // state. 100 Hz lies about 1.6 octaves below the cutoff, so a 24 dB slope takes off
        // roughly 38 dB, well past the limit below.
        const float rms = Rms(std::span<const float>(x).subspan(x.size() / 2));
        if (passes)
            EXPECT_NEAR(rms, M_SQRT1_2, 0.03);
        else
            EXPECT_LT(rms, 0.71f * 0.03f);  // at least 30 dB down
    }

    Svf svf;
    svf.SetCutoff(500, 0.7, rate);
    Mono x = Sine(5000, 0.2, rate);
    for (float& v : x)
        v = svf.Process(v).low;
    EXPECT_LT(Rms(std::span<const float>(x).subspan(x.size() / 2)), 0.02f);
}

TEST(Oscillators, FastSineStaysCloseAndSawHasNoOffset)
{
    double worst = 0;
    // The argument counts turns, not radians. Going from -1 to 2 also covers negative input and
    // input beyond one turn, where wrapping could go wrong.
    for (double c = -1.0; c < 2.0; c += 0.0013)
        worst = std::max(worst, std::fabs(FastSine(c) - std::sin(2 * M_PI * c)));
    EXPECT_LT(worst, 0.002);

    Oscillator saw;
    // 441 Hz at 44100 Hz is exactly 100 samples per cycle, so the second holds whole cycles and a
    // partial one cannot shift the mean.
    Mono x(44100);
    for (float& v : x)
        v = saw.Next(Wave::Saw, 441, 44100);
    EXPECT_NEAR(Mean(x), 0.0f, 0.005f);
    EXPECT_NEAR(Rms(x), 1.0 / std::sqrt(3.0), 0.02);  // a full-scale saw
}

TEST(WavFile, WritesWhatTheGamesDecoderReadsBack)
{
    Clip clip;
    clip.sampleRate = 32000;
    clip.channels = 2;
    clip.samples = {0.0f, 0.5f, -0.5f, 1.2f, -1.2f, 1.0f};
    const auto bytes = EncodeWav(clip);
    ASSERT_EQ(bytes.size(), 44u + 12u);
    std::string error;
    const auto pcm = mg::DecodeWav(bytes, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->sampleRate, 32000);
    EXPECT_EQ(pcm->samples,
              (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767}));  // beyond full scale is clamped
}

TEST(Loops, TheSeamCheckSeesAClickAndALevelJump)
{
    const int rate = 44100;
    const size_t length = 44100;
    // A tone that does not fit the loop a whole number of times: cut plainly, it clicks.
    Mono cut = Sine(437.3, 1.2, rate);
    Mono faded = cut;
    cut.resize(length);
    EXPECT_GT(MeasureSeam(cut, 0, cut.size(), rate).clickRatio, 3.0);
    CrossfadeLoop(faded, length, false);
    ASSERT_EQ(faded.size(), length);
    const Seam clean = MeasureSeam(faded, 0, faded.size(), rate);
    EXPECT_LT(clean.clickRatio, 1.5);
    EXPECT_NEAR(clean.levelJumpDb, 0.0, 1.0);  // an equal-gain blend of two phases dips a little

    // The same tone fading out towards the end of the loop comes back at full level: a jump, no click.
    Mono fading = faded;
    for (size_t i = 0; i < length; ++i)
        fading[i] *= static_cast<float>(std::exp(-3.0 * static_cast<double>(i) / length));
    EXPECT_GT(MeasureSeam(fading, 0, length, rate).levelJumpDb, 9.0);

    // A loop from a point: the turn goes from the end back to frame 11025, not to the start.
    Mono intro = Sine(437.3, 1.0, rate, 1.0);
    intro.insert(intro.end(), faded.begin(), faded.end());
    EXPECT_LT(MeasureSeam(intro, length, 2 * length, rate).clickRatio, 1.5);
    EXPECT_GT(MeasureSeam(intro, 0, 2 * length, rate).clickRatio, 3.0);
}

// A song with an intro: the body's end runs straight into the body's start, the intro into the body,
// and a chord ringing past the body's end is heard again at its start.
TEST(Loops, ALoopingSongPlaysItsIntroIntoABodyThatRunsIntoItself)
{
    constexpr int kRate = 16000;
    Song song(120, 3, kRate);
    song.introBars = 1;
    song.SetChords("Dm Am Am");
    Part& horn = song.Add({Voice::Horn}, {.reverb = 0.5f});
    song.Melody(horn, 0, "D4:4 F4:4 A4:8 |");  // the intro alone
    Part& pad = song.Add({Voice::Strings}, {.reverb = 0.5f, .legato = 1.0f});
    song.Chords(pad, 2, 3, "........x-------", 57, 3);  // from the body's last half bar past its end
    Part& bass = song.Add({Voice::Bass}, {});
    song.Bass(bass, 1, 3, "R-R-R-R-R-R-R-R-", 33);
    ASSERT_EQ(song.Error(), "");
    const Stereo out = song.RenderLoop();
    ASSERT_EQ(song.IntroFrames(), 32000u);
    ASSERT_EQ(song.LoopFrames(), 64000u);
    ASSERT_EQ(out.Frames(), song.IntroFrames() + song.LoopFrames());
    for (const Mono* side : {&out.left, &out.right}) {
        const Seam wrap = MeasureSeam(*side, 32000, 96000, kRate);
        EXPECT_LT(wrap.clickRatio, 1.5);
        EXPECT_LT(std::fabs(wrap.levelJumpDb), 1.5);
        EXPECT_LT(MeasureSeam(*side, 32000, 32000, kRate).clickRatio, 1.5) << "intro into body";
    }
    // The first 50 ms of the body: the bass has not spoken yet, the pad's tail has.
    Song padOnly(120, 3, kRate);
    padOnly.introBars = 1;
    padOnly.SetChords("Dm Am Am");
    Part& again = padOnly.Add({Voice::Strings}, {.reverb = 0.5f, .legato = 1.0f});
    padOnly.Chords(again, 2, 3, "........x-------", 57, 3);
    const Stereo tail = padOnly.RenderLoop();
    EXPECT_GT(Rms(std::span<const float>(tail.left).subspan(32000, 800)), 0.05f);
    EXPECT_LT(std::max(Peak(out.left), Peak(out.right)), 0.99f);
}

TEST(Analysis, FindsTheBeatAndTheBand)
{
    const int rate = 22050;
    Mono clicks(Frames(8.0, rate), 0.0f);
    for (double t = 0; t < 8.0; t += 0.5)
        for (size_t i = 0; i < 200; ++i)
            clicks[Frames(t, rate) + i] =
                static_cast<float>(std::exp(-static_cast<double>(i) / 40.0) * std::sin(i * 0.3));
    const Beat beat = EstimateBeat(clicks, rate, 0.3, 1.3);
    EXPECT_NEAR(beat.period, 0.5, 0.006);
    EXPECT_GT(beat.strength, 0.5);

    const Mono tone = Sine(1000, 1.0, rate);
    EXPECT_GT(BandFraction(tone, rate, 900, 1100), 0.95);
    EXPECT_LT(BandFraction(tone, rate, 2000, 4000), 0.01);
}

TEST(Effects, RenderTheSameEveryTime)
{
    // Each effect is rendered twice in the same run, so random or static state carried from one
    // call to the next would show up as different bytes.
    for (Clip (*make)() : {TankCannon, UiBoxOpen, TankEngineIdle}) {
        const Clip a = make(), b = make();
        EXPECT_EQ(EncodeWav(a), EncodeWav(b));
    }
}

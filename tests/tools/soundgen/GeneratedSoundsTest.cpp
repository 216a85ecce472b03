// The clips the build generated, read back the way the game reads them.
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/PcmData.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/audio/SoundPlayer.h"
#include "core/SoundPaths.h"
#include "tools/soundgen/content/FxKit.h"
#include "tools/soundgen/content/Levels.h"
#include "tools/soundgen/content/Music.h"
#include "tools/soundgen/synth/Analysis.h"
#include "tools/soundgen/synth/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

// Clip paths such as "Sound/snd_ui_tab" are relative to this folder and carry no extension; Load
// adds ".wav" itself.
const fs::path kGenerated = fs::path(MG_BINARY_DIR) / "resources";

// Effects and loops are levelled by loudness (checked across them below); music and voices by RMS.
struct Expect {
    int channels, rate;
    double minSeconds, maxSeconds;
    float minRms, maxRms;
};

Expect ExpectFor(SoundKind kind)
{
    switch (kind) {
    case SoundKind::e_Music: return {2, kMusicRate, 70.0, 130.0, 0.08f, 0.3f};
    case SoundKind::e_Loop: return {1, 44100, 1.0, 4.0, 0, 1};
    case SoundKind::e_Voice: return {1, 22050, 0.4, 2.0, 0.06f, 0.3f};
    case SoundKind::e_Effect: break;
    }
    return {1, 44100, 0.04, 6.0, 0, 1};
}

// The game's clip loader over the generated files, on the null output.
struct GameAudio {
    GameAudio() { registry.Set(&resources); }
    mg::Resources resources{{kGenerated}};
    mg::Registry registry;
    mg::ScopedRegistry scope{registry};
    mg::AudioSystem audio{std::make_shared<mg::NullAudioBackend>()};
};

std::optional<Clip> Load(std::string_view path)
{
    std::string error;
    return ReadWav(kGenerated / (std::string(path) + ".wav"), error);
}

// Keeps the order of kAllSounds, so the test order follows the table.
std::vector<SoundEntry> Sounds(std::initializer_list<SoundKind> kinds)
{
    std::vector<SoundEntry> out;
    for (const SoundEntry& entry : kAllSounds)
        if (std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end())
            out.push_back(entry);
    return out;
}

// The derived fixtures only borrow the parameter type. Tests written for GeneratedSound do not run
// again for them; a loop or voice gets the general checks because it is also in kAllSounds.
class GeneratedSound : public ::testing::TestWithParam<SoundEntry> {};
class GeneratedLoop : public GeneratedSound {};
class GeneratedVoice : public GeneratedSound {};

// GoogleTest accepts only letters, digits and underscores in a parameter name, and each must be
// unique within its suite. "Sound/snd_ui_tab" becomes "Sound_snd_ui_tab"; two paths that differ
// only in punctuation would collide.
std::string Name(const ::testing::TestParamInfo<SoundEntry>& info)
{
    std::string name(info.param.path);
    // The cast below matters because isalnum is undefined for negative values, which a plain char
    // can hold.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

}  // namespace

// Readable names in test output.
void PrintTo(const SoundEntry& entry, std::ostream* out) { *out << entry.path; }

TEST(GeneratedSounds, EveryPathLoadsThroughTheGamesAudioLoader)
{
    GameAudio game;
    mg::AudioSystem& audio = game.audio;
    for (const SoundEntry& entry : kAllSounds) {
        const auto clip = audio.LoadClip(entry.path);
        ASSERT_NE(clip, nullptr) << entry.path;
        EXPECT_GT(clip->Length(), 0.0f) << entry.path;
    }
}

TEST_P(GeneratedSound, HasTheFormatLengthAndLevelOfItsKind)
{
    const SoundEntry entry = GetParam();
    const auto clip = Load(entry.path);
    ASSERT_TRUE(clip) << entry.path << " is missing or not a valid WAV";
    const Expect expect = ExpectFor(entry.kind);
    EXPECT_EQ(clip->channels, expect.channels);
    EXPECT_EQ(clip->sampleRate, expect.rate);
    EXPECT_GE(clip->Seconds(), expect.minSeconds);
    EXPECT_LE(clip->Seconds(), expect.maxSeconds);

    const float rms = Rms(clip->samples);
    EXPECT_LT(Peak(clip->samples), 0.99f) << "clipping";
    EXPECT_EQ(ClippedSamples(*clip), 0u);
    EXPECT_GE(rms, expect.minRms);
    EXPECT_LE(rms, expect.maxRms);
    for (int c = 0; c < clip->channels; ++c)
        EXPECT_LT(std::fabs(Mean(Channel(*clip, c))), 0.005f) << "DC offset on channel " << c;
}

// Heard across the turn from the loop's end back to its start (and for music, from the intro into the
// body): no click, and the level on both sides the same.
TEST_P(GeneratedLoop, TurnsRoundWithoutAClickOrALevelJump)
{
    const SoundEntry entry = GetParam();
    const auto clip = Load(entry.path);
    ASSERT_TRUE(clip);
    const bool music = entry.kind == SoundKind::e_Music;
    EXPECT_EQ(clip->loopStart > 0, music) << "music loops from after its intro, effects from their start";
    for (int c = 0; c < clip->channels; ++c) {
        const Mono x = Channel(*clip, c);
        const Seam wrap = MeasureSeam(x, clip->loopStart, clip->LoopEndFrame(), clip->sampleRate);
        EXPECT_LT(wrap.clickRatio, 1.5) << "click at the turn, channel " << c;
        EXPECT_LT(std::fabs(wrap.levelJumpDb), 1.5) << "channel " << c;
        // Steady loops pulse (pistons, track links), so a 50 ms window may catch a pulse or miss one.
        EXPECT_LT(std::fabs(wrap.edgeJumpDb), music ? 2.0 : 4.0) << "channel " << c;
        if (music) {
            const Seam intro = MeasureSeam(x, clip->loopStart, clip->loopStart, clip->sampleRate);
            EXPECT_LT(intro.clickRatio, 1.5) << "click from the intro into the body, channel " << c;
            EXPECT_LT(std::fabs(intro.levelJumpDb), 1.5) << "channel " << c;
        }
    }
}

TEST_P(GeneratedVoice, IsSpeechInTheRadioBand)
{
    const SoundEntry entry = GetParam();
    const auto clip = Load(entry.path);
    ASSERT_TRUE(clip);
    EXPECT_GT(BandFraction(clip->samples, clip->sampleRate, 300, 3400), 0.9);
    // Speech, not a steady tone: away from the squelch at either end, the loudness of 20 ms frames
    // keeps moving with the syllables.
    const size_t frame = static_cast<size_t>(0.02 * clip->sampleRate);
    // Counts samples, which equals frames because voices are mono by the limits in ExpectFor.
    const size_t n = clip->samples.size();
    std::vector<float> levels;
    // Only whole frames inside the middle 70 percent count. One second at 22050 Hz runs from
    // sample 3307 to 18742 in steps of 441, which gives 35 levels; the shortest voice allowed, 0.4
    // s, still gives 14.
    for (size_t at = n * 15 / 100; at + frame <= n * 85 / 100; at += frame)
        levels.push_back(Rms(std::span<const float>(clip->samples).subspan(at, frame)));
    ASSERT_GE(levels.size(), 10u);
    double mean = 0, spread = 0;
    for (float l : levels)
        mean += l / static_cast<double>(levels.size());
    for (float l : levels)
        spread += (l - mean) * (l - mean) / static_cast<double>(levels.size());
    // Dividing the standard deviation by the mean makes the measure independent of how loud the
    // clip is. Levels alternating between 0.1 and 0.2 have mean 0.15 and deviation 0.05, so 0.33,
    // which just passes.
    EXPECT_GT(std::sqrt(spread) / mean, 0.3);
}

INSTANTIATE_TEST_SUITE_P(All, GeneratedSound, ::testing::ValuesIn(kAllSounds), Name);
INSTANTIATE_TEST_SUITE_P(Loops, GeneratedLoop, ::testing::ValuesIn(Sounds({SoundKind::e_Music, SoundKind::e_Loop})),
                         Name);
INSTANTIATE_TEST_SUITE_P(Voices, GeneratedVoice, ::testing::ValuesIn(Sounds({SoundKind::e_Voice})), Name);

// Each track keeps the beat it was written at (or its half-time), strongly enough to be felt.
TEST(GeneratedSounds, MusicHasTheBeatOfItsScore)
{
    const std::map<std::string_view, Song> scores = {{SoundPaths::MUSIC_TITLE, TitleTheme()},
                                                     {SoundPaths::MUSIC_LOBBY, LobbyTheme()},
                                                     {SoundPaths::MUSIC_BATTLE, BattleTheme()}};
    for (const auto& [path, song] : scores) {
        const auto clip = Load(path);
        ASSERT_TRUE(clip) << path;
        const Mono left = Channel(*clip, 0);
        const double beat = song.BeatSeconds();
        const Beat found = EstimateBeat(left, clip->sampleRate, 0.3, 1.3);
        const double ratio = found.period / beat;
        EXPECT_TRUE(std::fabs(ratio - 1.0) < 0.03 || std::fabs(ratio - 2.0) < 0.06)
            << path << ": strongest repeat every " << found.period << " s, beat " << beat << " s";
        EXPECT_GT(found.strength, 0.2) << path;
        EXPECT_EQ(clip->loopStart, song.LoopStartFrame()) << path;
        EXPECT_EQ(clip->Frames(), song.LoopStartFrame() + song.LoopFrames()) << path;
    }
}

// Each track is a finished piece rather than a short phrase going round: an intro, then a body of over a
// minute in which no four bars come back unchanged, and the game's player plays the intro once.
TEST(GeneratedSounds, MusicPlaysItsIntroOnceThenALongBodyThatNeverRepeatsItself)
{
    GameAudio game;
    mg::AudioSystem& audio = game.audio;
    const std::map<std::string_view, Song> scores = {{SoundPaths::MUSIC_TITLE, TitleTheme()},
                                                     {SoundPaths::MUSIC_LOBBY, LobbyTheme()},
                                                     {SoundPaths::MUSIC_BATTLE, BattleTheme()}};
    for (const auto& [path, song] : scores) {
        const auto clip = audio.LoadClip(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GE(clip->LoopStart(), 4.0f) << path;
        EXPECT_GE(clip->LoopEnd() - clip->LoopStart(), 60.0f) << path;
        EXPECT_FLOAT_EQ(clip->LoopEnd(), clip->Length()) << path;

        mg::SoundPlayer player(&audio);
        player.SetClip(clip);
        player.SetLoop(true);
        ASSERT_TRUE(player.Play());
        float lowest = clip->Length();
        for (float t = 0; t < 3 * clip->Length(); t += 0.25f) {
            audio.Update(0.25f);
            if (t > clip->Length())
                lowest = std::min(lowest, player.Time());
        }
        EXPECT_TRUE(player.IsPlaying()) << path;
        EXPECT_GE(lowest, clip->LoopStart()) << path << ": the intro came round again";

        // Four-bar stretches of the body, bar-aligned, against every other.
        const auto file = Load(path);
        ASSERT_TRUE(file);
        const Mono mix = Downmix({Channel(*file, 0), Channel(*file, 1)});
        const size_t span = Frames(16 * song.BeatSeconds(), file->sampleRate);
        double closest = 0;
        for (size_t a = file->loopStart; a + span <= file->Frames(); a += span)
            for (size_t b = a + span; b + span <= file->Frames(); b += span / 4) {
                double ab = 0, aa = 0, bb = 0;
                for (size_t i = 0; i < span; i += 2) {
                    ab += static_cast<double>(mix[a + i]) * mix[b + i];
                    aa += static_cast<double>(mix[a + i]) * mix[a + i];
                    bb += static_cast<double>(mix[b + i]) * mix[b + i];
                }
                closest = std::max(closest, ab / std::sqrt(aa * bb + 1e-12));
            }
        EXPECT_LT(closest, 0.9) << path << ": four bars of the body repeat unchanged";
    }
}

// At the same volume no effect stands out: a one-shot's loudest 400 ms and a loop's level stay within a
// few dB of each other, and the loops (heard all the time) are not louder than the one-shots.
TEST(GeneratedSounds, EffectsAreWithinAFewDecibelsOfEachOther)
{
    std::vector<std::string> errors;
    const auto levels = MeasureAll(kGenerated, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    double quietest = 100, loudest = -100, loudestLoop = -100, quietestShot = 100;
    for (const ClipLevels& l : levels) {
        if (l.entry.kind != SoundKind::e_Effect && l.entry.kind != SoundKind::e_Loop)
            continue;
        const double loudness = EffectLoudness(l);
        quietest = std::min(quietest, loudness);
        loudest = std::max(loudest, loudness);
        if (l.entry.kind == SoundKind::e_Loop)
            loudestLoop = std::max(loudestLoop, loudness);
        else
            quietestShot = std::min(quietestShot, loudness);
        EXPECT_NEAR(loudness, l.entry.kind == SoundKind::e_Loop ? kLoopLufs : kEffectLufs, 3.5) << l.entry.path;
    }
    EXPECT_LT(loudest - quietest, 4.0) << FormatLevels(levels);
    EXPECT_LE(loudestLoop, kEffectLufs + 0.5);
}

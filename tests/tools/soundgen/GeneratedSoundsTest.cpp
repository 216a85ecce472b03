// The clips the build generated, read back the way the game reads them.
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/PcmData.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "core/SoundPaths.h"
#include "tools/soundgen/content/Music.h"
#include "tools/soundgen/synth/Analysis.h"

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

const fs::path kGenerated = fs::path(MG_BINARY_DIR) / "resources";

struct Expect {
    int channels, rate;
    double minSeconds, maxSeconds;
    float minRms, maxRms;
};

Expect ExpectFor(SoundKind kind)
{
    switch (kind) {
    case SoundKind::e_Music: return {2, kMusicRate, 30.0, 60.0, 0.08f, 0.3f};
    case SoundKind::e_Loop: return {1, 44100, 1.0, 4.0, 0.05f, 0.45f};
    case SoundKind::e_Voice: return {1, 22050, 0.4, 2.0, 0.06f, 0.3f};
    case SoundKind::e_Effect: break;
    }
    return {1, 44100, 0.04, 6.0, 0.03f, 0.4f};
}

std::optional<Clip> Load(std::string_view path)
{
    std::ifstream in(kGenerated / (std::string(path) + ".wav"), std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    const auto pcm = mg::DecodeWav(bytes, error);
    if (!pcm)
        return std::nullopt;
    Clip clip;
    clip.sampleRate = pcm->sampleRate;
    clip.channels = pcm->channels;
    for (int16_t s : pcm->samples)
        clip.samples.push_back(static_cast<float>(s) / 32768.0f);
    return clip;
}

std::vector<SoundEntry> Sounds(std::initializer_list<SoundKind> kinds)
{
    std::vector<SoundEntry> out;
    for (const SoundEntry& entry : kAllSounds)
        if (std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end())
            out.push_back(entry);
    return out;
}

class GeneratedSound : public ::testing::TestWithParam<SoundEntry> {};
class GeneratedLoop : public GeneratedSound {};
class GeneratedVoice : public GeneratedSound {};

std::string Name(const ::testing::TestParamInfo<SoundEntry>& info)
{
    std::string name(info.param.path);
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
    mg::Resources resources({kGenerated});
    mg::Registry registry;
    registry.Set(&resources);
    mg::ScopedRegistry scope(registry);
    mg::AudioSystem audio(std::make_shared<mg::NullAudioBackend>());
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

    const float peak = Peak(clip->samples), rms = Rms(clip->samples);
    EXPECT_LT(peak, 0.99f) << "clipping";
    EXPECT_GT(peak, 0.4f) << "too quiet";
    EXPECT_GE(rms, expect.minRms);
    EXPECT_LE(rms, expect.maxRms);
    for (int c = 0; c < clip->channels; ++c)
        EXPECT_LT(std::fabs(Mean(Channel(*clip, c))), 0.005f) << "DC offset on channel " << c;
}

TEST_P(GeneratedLoop, JoinsWithoutAClickOrAGap)
{
    const SoundEntry entry = GetParam();
    const auto clip = Load(entry.path);
    ASSERT_TRUE(clip);
    for (int c = 0; c < clip->channels; ++c) {
        const Mono x = Channel(*clip, c);
        const Seam seam = MeasureSeam(x, 0, x.size(), clip->sampleRate);
        EXPECT_LT(seam.clickRatio, 1.5) << "step at the seam, channel " << c;
        if (entry.kind == SoundKind::e_Loop) {
            // Steady sounds: the end is as loud as the start.
            EXPECT_GT(seam.levelJumpDb, -4);
            EXPECT_LT(seam.levelJumpDb, 4);
        } else {
            // Music may accent its downbeat but never falls silent before the loop comes round.
            const size_t tail = static_cast<size_t>(0.2 * clip->sampleRate);
            EXPECT_GT(Rms(std::span<const float>(x).subspan(x.size() - tail)), 0.3f * Rms(x));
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
    const size_t n = clip->samples.size();
    std::vector<float> levels;
    for (size_t at = n * 15 / 100; at + frame <= n * 85 / 100; at += frame)
        levels.push_back(Rms(std::span<const float>(clip->samples).subspan(at, frame)));
    ASSERT_GE(levels.size(), 10u);
    double mean = 0, spread = 0;
    for (float l : levels)
        mean += l / static_cast<double>(levels.size());
    for (float l : levels)
        spread += (l - mean) * (l - mean) / static_cast<double>(levels.size());
    EXPECT_GT(std::sqrt(spread) / mean, 0.3);
}

INSTANTIATE_TEST_SUITE_P(All, GeneratedSound, ::testing::ValuesIn(kAllSounds), Name);
INSTANTIATE_TEST_SUITE_P(Loops, GeneratedLoop, ::testing::ValuesIn(Sounds({SoundKind::e_Music, SoundKind::e_Loop})), Name);
INSTANTIATE_TEST_SUITE_P(Voices, GeneratedVoice, ::testing::ValuesIn(Sounds({SoundKind::e_Voice})), Name);

// Each track keeps the beat it was written at (or its half-time), strongly enough to be felt.
TEST(GeneratedSounds, MusicHasTheBeatOfItsScore)
{
    const std::map<std::string_view, Song> scores = {
        {SoundPaths::MUSIC_TITLE, TitleTheme()}, {SoundPaths::MUSIC_LOBBY, LobbyTheme()}, {SoundPaths::MUSIC_BATTLE, BattleTheme()}};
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
        EXPECT_NEAR(clip->Seconds(), song.LoopFrames() / static_cast<double>(song.SampleRate()), 0.001) << path;
    }
}

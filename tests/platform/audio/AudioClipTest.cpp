#include "AudioTestUtil.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace mg;
namespace fs = std::filesystem;

namespace {

// A resource root with "Sound/beep.wav", "Sound/tone.ogg" and a broken "Sound/bad.wav".
class ClipFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::path(MG_BINARY_DIR) / "test-audio-clips" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root / "Sound");
        const auto wav = mgtest::WavFile(1, 1, 8000, 16, std::vector<uint8_t>(1600, 0x10));
        std::ofstream(root / "Sound/beep.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        std::ofstream(root / "Sound/bad.wav", std::ios::binary) << "RIFF....WAVEjunk";
        fs::copy_file(fs::path(MG_TEST_DIR) / "fixtures/tone_stereo.ogg", root / "Sound/tone.ogg");
        resources = std::make_unique<Resources>(std::vector<fs::path>{root});
        registry.Set<Resources>(resources.get());
    }

    fs::path root;
    std::unique_ptr<Resources> resources;
    Registry registry;
    ScopedRegistry scoped{registry};
    std::vector<std::string> warnings;
    ScopedLogSink sink{[this](LogLevel level, std::string_view line) {
        if (level >= LogLevel::Warn)
            warnings.emplace_back(line);
    }};
};

}  // namespace

TEST_F(ClipFiles, LoadsWavAndOggByResourcePathAndSharesThem)
{
    AudioSystem audio(std::make_shared<NullAudioBackend>("test"));
    auto beep = audio.LoadClip("Sound/beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->Path(), "Sound/beep");
    EXPECT_NEAR(beep->Length(), 0.1f, 1e-4f);
    EXPECT_EQ(beep, audio.LoadClip("Sound/beep"));

    auto tone = audio.LoadClip("Sound/tone");
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->Channels(), 2);
    EXPECT_NE(tone->FlatBuffer(), tone->PositionedBuffer());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ClipFiles, MissingOrBrokenClipsAreNullLoggedOnceAndPlayNothing)
{
    AudioSystem audio(std::make_shared<NullAudioBackend>("test"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(audio.LoadClip("Sound/snd_missing"));
        EXPECT_FALSE(audio.LoadClip("Sound/bad"));
        EXPECT_FALSE(audio.LoadClip("../outside"));
    }
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("Sound/snd_missing"), std::string::npos);
    EXPECT_NE(warnings[1].find("bad.wav"), std::string::npos);

    SoundPlayer p(&audio);
    p.SetClip(audio.LoadClip("Sound/snd_missing"));
    const uint64_t cursor = audio.StartedCursor();
    EXPECT_FALSE(p.Play());
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(audio.StartedSince(cursor).empty());
}

// Running the generator: picking clips, reporting mistakes, and the crew voices with and without espeak-ng.
#include "platform/audio/PcmData.h"
#include "core/SoundPaths.h"
#include "tools/soundgen/content/Generator.h"
#include "tools/soundgen/content/Voices.h"
#include "tools/soundgen/synth/Analysis.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

// Gives each test its own new directory, so file counts and existence checks see only what that
// test wrote.
class Generator : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
        // name is usable only after the call.
        std::string pattern = (fs::temp_directory_path() / "mg-soundgen-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    fs::path m_Dir;
};

}  // namespace

TEST_F(Generator, WritesOnlyTheClipsAskedForAndNamesUnknownOnes)
{
    GenerateOptions options;
    options.outDir = m_Dir;
    // One known and one unknown name: the mistake must not stop the good clip from being written,
    // and the report must name the bad one.
    options.only = {std::string(SoundPaths::UI_TAB), "Sound/snd_no_such_thing"};
    const GenerateReport report = Generate(options);
    EXPECT_EQ(report.written, 1);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("Sound/snd_no_such_thing"), std::string::npos);

    std::ifstream in(m_Dir / "Sound/snd_ui_tab.wav", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    EXPECT_TRUE(mg::DecodeWav(bytes, error)) << error;
    size_t files = 0;
    // The walk is recursive and counts regular files only, so a leftover in a subfolder is noticed
    // while an empty folder is not.
    for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(m_Dir))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u) << "no temporary files are left behind";
}

TEST_F(Generator, EveryCrewLineHasAVoiceAndEveryVoiceALine)
{
    size_t voices = 0;
    for (const SoundEntry& entry : kAllSounds)
        if (entry.kind == SoundKind::e_Voice) {
            ++voices;
            EXPECT_NE(FindCrewLine(entry.path), nullptr) << entry.path;
        }
    // The loop shows that each voice has a line; the equal count then rules out a spare line that
    // no voice uses.
    EXPECT_EQ(CrewLines().size(), voices);
}

// A build machine without espeak-ng still gets every voice, as a synthesised stand-in, and says why.
TEST_F(Generator, WithoutEspeakTheVoicesAreSynthesised)
{
    GenerateOptions options;
    options.outDir = m_Dir;
    // A path inside the new, empty directory cannot exist, so starting the program is sure to
    // fail. This is the "cannot run" case, as opposed to the empty path tried below.
    options.espeak = m_Dir / "no-espeak-ng-here";
    // Starts as the opposite of what is expected, so the check proves that RenderClip set it.
    bool synthesised = false;
    std::string error;
    const auto clip = RenderClip(SoundPaths::VOICE_DANGER2, options, synthesised, error);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(synthesised);
    EXPECT_NE(error.find("cannot run"), std::string::npos) << error;
    EXPECT_GT(clip->Seconds(), 0.4);
    EXPECT_GT(BandFraction(clip->samples, clip->sampleRate, 300, 3400), 0.9);
    EXPECT_LT(Peak(clip->samples), 0.99f);

    // An empty path means that no espeak-ng is known at all, which is reported in different words.
    options.espeak.clear();
    // The lambda runs at once and changes the same options object by reference, so the single-clip
    // filter is in place before Generate reads it.
    const GenerateReport report = [&] {
        options.only = {std::string(SoundPaths::VOICE_ROGER1)};
        return Generate(options);
    }();
    EXPECT_EQ(report.written, 1);
    EXPECT_EQ(report.synthesisedVoices, 1);
    EXPECT_NE(report.voiceProblem.find("not installed"), std::string::npos);
}

TEST_F(Generator, WithEspeakTheLinesAreSpoken)
{
    // The path is fixed when the tests are built, so it is checked again at run time and the test
    // is skipped if the program has gone since.
    const fs::path espeak = MG_ESPEAK_NG;
    if (espeak.empty() || !fs::exists(espeak))
        GTEST_SKIP() << "espeak-ng is not installed";
    GenerateOptions options;
    options.outDir = m_Dir;
    options.espeak = espeak;
    bool synthesised = true;
    std::string error;
    const auto clip = RenderClip(SoundPaths::VOICE_DEFEND2, options, synthesised, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FALSE(synthesised) << error;
    EXPECT_GT(clip->Seconds(), 0.6);  // "Hold the line!" is three words
    // The speech program's intermediate file must be gone once the clip has been rendered.
    EXPECT_FALSE(fs::exists(m_Dir / ".soundgen-tmp" / "defend2.espeak.wav"));
}

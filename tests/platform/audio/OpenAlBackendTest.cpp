// The real OpenAL Soft path, on its null driver (ALSOFT_DRIVERS=null in the test environment).
#include "AudioTestUtil.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Log.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace mg;

namespace {

// OpenAL Soft reads its driver list once, at its first call in the process.
void UseNullDriver() { setenv("ALSOFT_DRIVERS", "null", 0); }

// Returns null when the output cannot open, and callers then skip their test. The error text is
// dropped. A driver list already set in the environment wins, because setenv is told not to
// overwrite.
std::shared_ptr<OpenAlBackend> OpenNull()
{
    UseNullDriver();
    std::string error;
    return OpenAlBackend::Open("", error);
}

}  // namespace

// Sets values through the backend and reads them back with plain OpenAL calls, so it checks what
// the library holds and not what the backend remembers. This works because the backend's ids are
// OpenAL names.
TEST(OpenAlBackend, SourcesTakeTheirSettingsInOpenAlAxes)
{
    auto backend = OpenNull();
    if (!backend)
        GTEST_SKIP() << "OpenAL Soft cannot open even its null output here";
    EXPECT_GE(backend->SourceCapacity(), 16);
    const uint32_t buffer = backend->CreateBuffer(mgtest::Tone(1.0f));
    ASSERT_NE(buffer, 0u);
    const auto source = backend->CreateSource();
    ASSERT_TRUE(source);

    SourceParams p;
    p.buffer = buffer;
    p.gain = 0.4f;
    p.pitch = 1.5f;
    p.loop = true;
    p.position = {1, 2, 3};
    backend->SetSource(*source, p);
    backend->Play(*source, 0.25f);
    EXPECT_TRUE(backend->IsPlaying(*source));

    ALfloat gain = 0, pitch = 0, x = 0, y = 0, z = 0;
    // Each variable starts at a value the checks below reject, relative at 1 for example, so a
    // query that fails and writes nothing cannot pass.
    ALint looping = 0, relative = 1;
    alGetSourcef(*source, AL_GAIN, &gain);
    alGetSourcef(*source, AL_PITCH, &pitch);
    alGetSourcei(*source, AL_LOOPING, &looping);
    alGetSourcei(*source, AL_SOURCE_RELATIVE, &relative);
    alGetSource3f(*source, AL_POSITION, &x, &y, &z);
    EXPECT_FLOAT_EQ(gain, 0.4f);
    EXPECT_FLOAT_EQ(pitch, 1.5f);
    EXPECT_EQ(looping, AL_TRUE);
    EXPECT_EQ(relative, AL_FALSE);
    EXPECT_EQ(glm::vec3(x, y, z), glm::vec3(1, 2, -3));  // +Z forward becomes OpenAL's -Z
    // Only a lower bound, since the output may already have played on from the starting offset.
    EXPECT_GE(backend->Offset(*source), 0.25f);

    backend->SetListener({0, 0, 5}, {0, 0, 1}, {0, 1, 0});
    // OpenAL returns the forward vector and then the up vector, so index 2 is the z of forward,
    // and +1 must arrive as -1.
    ALfloat orientation[6] = {};
    alGetListenerfv(AL_ORIENTATION, orientation);
    EXPECT_FLOAT_EQ(orientation[2], -1.0f);

    backend->Stop(*source);
    EXPECT_FALSE(backend->IsPlaying(*source));
    backend->SetSource(*source, SourceParams{});  // detach, so the buffer can go
    backend->DeleteBuffer(buffer);
    // Asks OpenAL itself. It refuses to delete a buffer that a source still holds, and a refused
    // delete would show here.
    EXPECT_EQ(alIsBuffer(buffer), AL_FALSE);
}

TEST(OpenAlBackend, BuffersCarryTheirLoopPoints)
{
    auto backend = OpenNull();
    if (!backend)
        GTEST_SKIP() << "OpenAL Soft cannot open even its null output here";
    mg::PcmData pcm = mgtest::Tone(1.0f);
    // Only the start is set. The end must then come out as the clip's length, 1 s at 8000 Hz, or
    // 8000 frames.
    pcm.loopStart = 2000;
    const uint32_t buffer = backend->CreateBuffer(pcm);
    ASSERT_NE(buffer, 0u);
    // Minus one is no valid loop point, so an unanswered query stands out.
    ALint points[2] = {-1, -1};
    alGetBufferiv(buffer, AL_LOOP_POINTS_SOFT, points);
    EXPECT_EQ(points[0], 2000);
    EXPECT_EQ(points[1], 8000);
    backend->DeleteBuffer(buffer);
}

// Asks for 20 more loops than the output has sources. Each player needs one source, so exactly the
// capacity starts, and the 20 refusals together log a single warning.
TEST(OpenAlBackend, LoopsBeyondTheDeviceLimitAreSkippedWithoutStoppingOthers)
{
    auto backend = OpenNull();
    if (!backend)
        GTEST_SKIP() << "OpenAL Soft cannot open even its null output here";
    int warnings = 0;
    ScopedLogSink sink([&](LogLevel level, std::string_view) { warnings += level >= LogLevel::Warn; });
    AudioSystem audio(backend);
    auto clip = audio.CreateClip("Sound/engine", mgtest::Tone(0.5f, 8000, 2));
    ASSERT_TRUE(clip);
    std::vector<std::unique_ptr<SoundPlayer>> players;
    int started = 0;
    for (int i = 0; i < audio.SourceCapacity() + 20; ++i) {
        auto& p = players.emplace_back(std::make_unique<SoundPlayer>(&audio));
        p->SetClip(clip);
        p->SetLoop(true);
        started += p->Play() ? 1 : 0;
    }
    EXPECT_EQ(started, audio.SourceCapacity());
    EXPECT_EQ(warnings, 1);
    audio.Update(1.0f / 60.0f);
    EXPECT_TRUE(players.front()->IsPlaying());
    // Players start in order until the sources run out, so index started - 1 is the last one that
    // got a source.
    EXPECT_TRUE(players[static_cast<size_t>(started) - 1]->IsPlaying());
    EXPECT_FALSE(players.back()->IsPlaying());
    // Destroying a player that is still looping must give its source back.
    players.clear();
    EXPECT_EQ(audio.SourcesInUse(), 0);
}

TEST(AudioSystemOutput, FallsBackToNoOutputAndSaysSoOnce)
{
    UseNullDriver();
    std::vector<std::string> lines;
    // The sink goes in before the AudioSystem is built, because the message comes from the
    // constructor. It keeps lines of every level, so the count of one also rules out informational
    // chatter.
    ScopedLogSink sink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    AudioSystem audio(AudioSettings{.headless = false, .device = "no such device here", .maxSources = 0});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no output"), std::string::npos);
    EXPECT_NE(audio.OutputName().find("no output"), std::string::npos);

    auto clip = audio.CreateClip("Sound/a", mgtest::Tone(0.2f));
    SoundPlayer p(&audio);
    p.SetClip(clip);
    EXPECT_TRUE(p.Play());  // the game goes on, silently
    // Playing on the fallback output must not repeat the message.
    EXPECT_EQ(lines.size(), 1u);
}

/*
 * Runs SoundPlayer and AudioSystem against the null output, whose state the tests can read back:
 * source parameters, offsets, listener position and buffer count. Time moves only when a test
 * calls Update, so seconds of playback pass without waiting. A typical test creates a clip, hands
 * it to players, runs some frames and then checks the players, the sources in use and the backend.
 * Source ids start at 1 in order of creation, and several tests rely on this to look up a source
 * directly.
 */
#include "AudioTestUtil.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace mg;
using mgtest::Tone;

namespace {

// The step also sets the precision of the time checks: a tolerance of 0.02 s is just over one
// frame.
constexpr float kFrame = 1.0f / 60.0f;

// One audio system on a null output, with the backend kept at hand for inspection. A maxSources of
// 0 does not mean no sources: the output's own capacity then applies.
struct Fixture {
    explicit Fixture(int maxSources = 0)
        : backend(std::make_shared<NullAudioBackend>("test")), audio(backend, maxSources)
    {
    }
    // Advances in whole frames, so it can overshoot the requested time by up to about one frame.
    void Run(float seconds)
    {
        for (float t = 0; t < seconds; t += kFrame)
            audio.Update(kFrame);
    }
    // Declared before audio, because members are built in declaration order and audio is
    // constructed from it.
    std::shared_ptr<NullAudioBackend> backend;
    AudioSystem audio;
};

// Collects warnings and worse for as long as it lives. The sink's callback holds a pointer to this
// object, so it must stay where it was built.
struct LogLines {
    LogLines()
        : sink([this](LogLevel level, std::string_view line) {
              if (level >= LogLevel::Warn)
                  lines.emplace_back(line);
          })
    {
    }
    // Declared before the sink so that it exists before the first line can arrive and is destroyed
    // after the last.
    std::vector<std::string> lines;
    ScopedLogSink sink;
};

}  // namespace

TEST(SoundPlayer, OneShotEndsAndGivesBackItsSourcesWhileLoopsKeepPlaying)
{
    Fixture f;
    auto clip = f.audio.CreateClip("Sound/blip", Tone(0.5f));
    SoundPlayer shot(&f.audio), loop(&f.audio);
    shot.SetClip(clip);
    loop.SetClip(clip);
    loop.SetLoop(true);
    ASSERT_TRUE(shot.Play());
    ASSERT_TRUE(loop.Play());
    EXPECT_EQ(f.audio.SourcesInUse(), 2);

    f.Run(0.3f);
    EXPECT_TRUE(shot.IsPlaying());
    EXPECT_NEAR(shot.Time(), 0.3f, 0.02f);
    // 0.6 s in total, past the end of the 0.5 s clip, so the one-shot's source must have gone back
    // without a call to Stop.
    f.Run(0.3f);
    EXPECT_FALSE(shot.IsPlaying());
    EXPECT_EQ(shot.SourceCount(), 0);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_EQ(loop.SourceCount(), 1);
    EXPECT_LT(loop.Time(), 0.5f);  // wrapped round
    f.Run(5.0f);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_EQ(f.audio.SourcesInUse(), 1);

    // Turning the loop off lets the current pass finish.
    loop.SetLoop(false);
    // Longer than the whole 0.5 s clip, so the current pass ends wherever it stood when looping
    // was turned off.
    f.Run(0.6f);
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_EQ(f.audio.SourcesInUse(), 0);
}

// Music: a looping player plays the intro once, then only the body between the loop points; played
// once, the same clip runs through to its end.
TEST(SoundPlayer, LoopWithALoopStartPlaysTheIntroOnceThenTheBody)
{
    Fixture f;
    PcmData pcm = Tone(2.0f, 8000, 2);  // stereo: the positioned half plays a mono copy
    pcm.loopStart = 4000;               // 0.5 s of intro
    pcm.loopEnd = 14000;                // a 1.25 s body, then 0.25 s past the loop that a loop never reaches
    auto clip = f.audio.CreateClip("Music/song", pcm);
    ASSERT_NE(clip, nullptr);
    // Frames divided by the rate: 4000 / 8000 is 0.5 s and 14000 / 8000 is 1.75 s.
    EXPECT_FLOAT_EQ(clip->LoopStart(), 0.5f);
    EXPECT_FLOAT_EQ(clip->LoopEnd(), 1.75f);

    SoundPlayer music(&f.audio);
    music.SetClip(clip);
    music.SetLoop(true);
    music.SetSpatialBlend(0.5f);  // both halves turn round together
    ASSERT_TRUE(music.Play());
    // Stops short of the loop end at 1.75 s, so no turn has happened yet.
    f.Run(1.5f);
    EXPECT_NEAR(music.Time(), 1.5f, 0.02f);  // still the first time through
    // Both start on the wrong side of the loop range, so the first sample replaces them.
    float lowest = 10, highest = 0;
    // Ten seconds, or eight passes through the 1.25 s body. The limits below allow 0.05 s, three
    // frames, because the time is sampled once a frame and rarely lands on a loop point.
    for (int frame = 0; frame < 600; ++frame) {
        f.audio.Update(kFrame);
        lowest = std::min(lowest, music.Time());
        highest = std::max(highest, music.Time());
    }
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_GE(lowest, 0.5f) << "the intro came round again";
    EXPECT_LE(highest, 1.75f);
    EXPECT_LT(lowest, 0.55f);
    EXPECT_GT(highest, 1.7f);
    for (uint32_t source = 1; source <= 2; ++source)  // the two sources this output made first
        EXPECT_NEAR(f.backend->Offset(source), music.Time(), 1e-4f) << "source " << source;

    SoundPlayer once(&f.audio);
    once.SetClip(clip);
    once.Play();
    // 1.9 s lies beyond the loop end, so a time above 1.8 s shows that a player that does not loop
    // ignores the loop points. The next 0.2 s passes the end at 2 s.
    f.Run(1.9f);
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_GT(once.Time(), 1.8f);
    f.Run(0.2f);
    EXPECT_FALSE(once.IsPlaying());
}

TEST(SoundPlayer, PitchChangesHowLongASoundLasts)
{
    struct Case {
        float pitch, stillPlayingAt, finishedBy;
    };
    // A one-second clip lasts 1 / pitch seconds: 0.5 s at pitch 2 and 2 s at pitch 0.5. Each case
    // checks 0.1 s before and after that moment.
    for (const Case& c : {Case{2.0f, 0.4f, 0.6f}, Case{0.5f, 1.9f, 2.1f}, Case{1.0f, 0.9f, 1.1f}}) {
        Fixture f;
        SoundPlayer p(&f.audio);
        p.SetClip(f.audio.CreateClip("Sound/one_second", Tone(1.0f)));
        p.SetPitch(c.pitch);
        p.Play();
        f.Run(c.stillPlayingAt);
        EXPECT_TRUE(p.IsPlaying()) << c.pitch;
        // Only the difference, because the clock carries on from the first run.
        f.Run(c.finishedBy - c.stillPlayingAt);
        EXPECT_FALSE(p.IsPlaying()) << c.pitch;
    }
}

TEST(SoundPlayer, VolumeAndBlendSplitIntoFlatAndPositionedHalves)
{
    struct Case {
        float volume, blend;
        int sources;
        float flatGain, positionedGain;  // -1: that half holds no source
    };
    const std::vector<Case> cases = {
        {1.0f, 0.0f, 1, 1.0f, -1},    {1.0f, 1.0f, 1, -1, 1.0f},   {1.0f, 0.5f, 2, 0.5f, 0.5f},
        {0.5f, 0.8f, 2, 0.1f, 0.4f},  {2.0f, 0.5f, 2, 0.5f, 0.5f},  // volume clamps to 1
        {-1.0f, 0.5f, 2, 0.0f, 0.0f}, {1.0f, 7.0f, 1, -1, 1.0f},    // blend clamps to 1
    };
    for (const Case& c : cases) {
        Fixture f;
        SoundPlayer p(&f.audio);
        p.SetClip(f.audio.CreateClip("Sound/stereo", Tone(1.0f, 8000, 2)));
        p.SetVolume(c.volume);
        p.SetSpatialBlend(c.blend);
        p.SetPosition({3, 4, 5});
        ASSERT_TRUE(p.Play());
        EXPECT_EQ(p.SourceCount(), c.sources) << c.volume << "/" << c.blend;
        int flat = 0, positioned = 0;
        for (uint32_t id = 1; id <= 2; ++id) {
            const SourceParams* params = f.backend->Params(id);
            // An id with no parameters or no buffer belongs to neither half.
            if (!params || params->buffer == 0)
                continue;
            // Relative marks the flat half, which stays with the listener, while the other half
            // carries the world position.
            if (params->relative) {
                ++flat;
                EXPECT_NEAR(params->gain, c.flatGain, 1e-5f) << c.volume << "/" << c.blend;
                EXPECT_EQ(params->buffer, p.Clip()->FlatBuffer());
            } else {
                ++positioned;
                EXPECT_NEAR(params->gain, c.positionedGain, 1e-5f) << c.volume << "/" << c.blend;
                EXPECT_EQ(params->position, glm::vec3(3, 4, 5));
                EXPECT_EQ(params->buffer, p.Clip()->PositionedBuffer());  // the mono copy
            }
        }
        // A gain of 0 still expects a source; only -1 expects none.
        EXPECT_EQ(flat, c.flatGain >= 0 ? 1 : 0);
        EXPECT_EQ(positioned, c.positionedGain >= 0 ? 1 : 0);
    }
}

TEST(SoundPlayer, SettersClampAndIgnoreNonNumbers)
{
    Fixture f;
    SoundPlayer p(&f.audio);
    p.SetVolume(0.3f);
    p.SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(p.Volume(), 0.3f);
    // Pitch is held to the range 0 to 3, so 9 becomes 3 and -1 becomes 0.
    p.SetPitch(9.0f);
    EXPECT_FLOAT_EQ(p.Pitch(), 3.0f);
    p.SetPitch(-1.0f);
    EXPECT_FLOAT_EQ(p.Pitch(), 0.0f);
    // Infinity is ignored rather than clamped: the pitch stays at 0 and does not jump to 3.
    p.SetPitch(INFINITY);
    EXPECT_FLOAT_EQ(p.Pitch(), 0.0f);
    p.SetPosition({1, 2, 3});
    // One bad component rejects the whole vector, so y and z keep their old values too.
    p.SetPosition({std::nanf(""), 0, 0});
    EXPECT_EQ(p.Position(), glm::vec3(1, 2, 3));
}

TEST(SoundPlayer, BlendChangedMidSoundJoinsTheOtherHalfInStep)
{
    Fixture f;
    SoundPlayer engine(&f.audio);
    engine.SetClip(f.audio.CreateClip("Sound/engine", Tone(2.0f)));
    engine.SetLoop(true);
    engine.Play();
    ASSERT_EQ(engine.SourceCount(), 1);
    f.Run(0.5f);
    // The blend was fully flat until now. The positioned half gets a new source, which must start
    // at the offset the flat one has reached; from zero, the two would be heard as an echo.
    engine.SetSpatialBlend(0.8f);
    ASSERT_EQ(engine.SourceCount(), 2);
    EXPECT_NEAR(f.backend->Offset(1), f.backend->Offset(2), 1e-4f);
    EXPECT_GT(f.backend->Offset(2), 0.4f);
    // At full blend the flat half has nothing left to play and returns its source at once.
    engine.SetSpatialBlend(1.0f);
    EXPECT_EQ(engine.SourceCount(), 1);
    EXPECT_EQ(f.audio.SourcesInUse(), 1);
}

TEST(SoundPlayer, SoundsFollowWhatTheyAreAttachedTo)
{
    Fixture f;
    // The callback below reads this variable by reference, so it is declared before the player and
    // outlives it.
    glm::vec3 where(1, 0, 0);
    SoundPlayer p(&f.audio);
    p.SetClip(f.audio.CreateClip("Sound/engine", Tone(1.0f)));
    p.SetSpatialBlend(1.0f);
    p.SetLoop(true);
    p.Follow([&] { return where; });
    p.Play();
    // No Update has run yet, so Play itself must ask the callback; otherwise the sound would begin
    // at a stale position.
    EXPECT_EQ(f.backend->Params(1)->position, glm::vec3(1, 0, 0));
    where = glm::vec3(0, 0, 9);
    f.audio.Update(kFrame);
    EXPECT_EQ(f.backend->Params(1)->position, glm::vec3(0, 0, 9));

    int listenerA = f.audio.AddListener([] { return ListenerPose{{5, 0, 0}, {1, 0, 0}, {0, 1, 0}}; });
    f.audio.AddListener([] { return ListenerPose{{7, 0, 0}, {0, 0, 1}, {0, 1, 0}}; });
    f.audio.Update(kFrame);
    EXPECT_EQ(f.backend->ListenerPosition(), glm::vec3(7, 0, 0));  // the newest listener
    // Removing the older listener must leave the newer one in charge.
    f.audio.RemoveListener(listenerA);
    f.audio.Update(kFrame);
    EXPECT_EQ(f.backend->ListenerPosition(), glm::vec3(7, 0, 0));
}

TEST(SoundPlayer, ReplayRestartsAndTwoPlayersOfOneClipOverlap)
{
    Fixture f;
    auto clip = f.audio.CreateClip("Sound/Voices/attack", Tone(1.0f));
    SoundPlayer voice(&f.audio), other(&f.audio);
    voice.SetClip(clip);
    other.SetClip(clip);
    voice.Play();
    f.Run(0.5f);
    other.Play();
    // Both players share a clip but not a source, so restarting one leaves the other playing, and
    // the count stays at two.
    voice.Play();  // restarts, keeps its source
    EXPECT_LT(voice.Time(), 0.05f);
    EXPECT_EQ(voice.SourceCount(), 1);
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(f.audio.SourcesInUse(), 2);
}

// A long lobby visit: every click is a new player that stays until the scene ends.
TEST(SoundPlayer, FourHundredOneShotsInOneSceneAllStart)
{
    // Each shot uses two sources, 800 over the whole test against a capacity of at most 256. All
    // 400 can start only if finished shots hand theirs back while their players live on.
    Fixture f;
    LogLines log;
    auto clip = f.audio.CreateClip("Sound/snd_ui_tab", Tone(0.1f));
    std::vector<std::unique_ptr<SoundPlayer>> players;
    const uint64_t cursor = f.audio.StartedCursor();
    int started = 0;
    for (int i = 0; i < 400; ++i) {
        auto& p = players.emplace_back(std::make_unique<SoundPlayer>(&f.audio));
        p->SetClip(clip);
        p->SetSpatialBlend(0.5f);
        started += p->Play() ? 1 : 0;
        // The clip lasts 0.1 s, so only the last few shots are sounding at any moment.
        f.Run(0.05f);  // a few clicks overlap
    }
    EXPECT_EQ(started, 400);
    // Finished players still count, since the vector keeps them alive.
    EXPECT_EQ(f.audio.PlayerCount(), 400u);
    EXPECT_EQ(f.audio.StartedSince(cursor).size(), 400u);
    EXPECT_TRUE(log.lines.empty());
    f.Run(0.2f);
    EXPECT_EQ(f.audio.SourcesInUse(), 0);
    EXPECT_LE(f.backend->SourceCapacity(), 256);
}

TEST(SoundPlayer, AtTheLimitNewSoundsAreSkippedOnceLoggedAndNothingIsStopped)
{
    Fixture f(4);
    LogLines log;
    auto clip = f.audio.CreateClip("Sound/engine", Tone(1.0f));
    std::vector<std::unique_ptr<SoundPlayer>> loops;
    // Two loops at half blend take two sources each and fill the limit of four.
    for (int i = 0; i < 2; ++i) {
        auto& p = loops.emplace_back(std::make_unique<SoundPlayer>(&f.audio));
        p->SetClip(clip);
        p->SetLoop(true);
        p->SetSpatialBlend(0.5f);
        ASSERT_TRUE(p->Play());
    }
    ASSERT_EQ(f.audio.SourcesInUse(), 4);

    // Taken after the loops began, so the later checks see only what a and b start.
    const uint64_t cursor = f.audio.StartedCursor();
    SoundPlayer a(&f.audio), b(&f.audio);
    a.SetClip(f.audio.CreateClip("Sound/snd_ui_ok", Tone(0.1f)));
    b.SetClip(a.Clip());
    EXPECT_FALSE(a.Play());
    EXPECT_FALSE(b.Play());
    EXPECT_FALSE(a.IsPlaying());
    // Two refusals of one clip give one line, and it names the clip so the log shows which sound
    // was lost.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Sound/snd_ui_ok"), std::string::npos);
    EXPECT_TRUE(f.audio.StartedSince(cursor).empty());
    for (auto& p : loops)
        EXPECT_TRUE(p->IsPlaying());

    // Stopping one loop frees two sources, and the flat one-shot needs one. The earlier refusal
    // must not keep it from playing now.
    loops[0]->Stop();
    EXPECT_TRUE(a.Play());
    EXPECT_EQ(f.audio.StartedSince(cursor), std::vector<std::string>{"Sound/snd_ui_ok"});
}

TEST(SoundPlayer, RecordListsStartedClipsSinceACursor)
{
    Fixture f;
    SoundPlayer p(&f.audio), silent(&f.audio);
    p.SetClip(f.audio.CreateClip("Sound/a", Tone(0.1f)));
    p.Play();
    const uint64_t cursor = f.audio.StartedCursor();
    EXPECT_FALSE(silent.Play());  // no clip: nothing plays, nothing is recorded
    // A restart counts as a start, although the first play has not ended.
    p.Play();
    p.SetClip(f.audio.CreateClip("Sound/b", Tone(0.1f)));
    p.Play();
    EXPECT_EQ(f.audio.StartedSince(cursor), (std::vector<std::string>{"Sound/a", "Sound/b"}));
    // Counting from 0 gives the whole record: a, the restart of a, then b.
    EXPECT_EQ(f.audio.StartedSince(0).size(), 3u);
    EXPECT_TRUE(f.audio.StartedSince(f.audio.StartedCursor()).empty());

    // Starts more sounds than the record can hold, so its length must stop at the limit instead of
    // growing for the whole session.
    for (size_t i = 0; i < AudioSystem::kRecordLimit + 10; ++i)
        p.Play();
    EXPECT_EQ(f.audio.StartedSince(0).size(), AudioSystem::kRecordLimit);
}

TEST(SoundPlayer, StoppingAScopeStopsOnlyItsSounds)
{
    Fixture f;
    auto clip = f.audio.CreateClip("Music/Lobby_Battlefield", Tone(1.0f));
    // Only the addresses of these serve as scopes; their values are never read.
    int lobby = 0, other = 0;
    SoundPlayer music(&f.audio), effect(&f.audio), kept(&f.audio);
    for (SoundPlayer* p : {&music, &effect, &kept}) {
        p->SetClip(clip);
        p->SetLoop(true);
        p->SetScope(p == &kept ? &other : &lobby);
        p->Play();
    }
    f.audio.StopScope(&lobby);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(kept.IsPlaying());
    EXPECT_EQ(f.audio.SourcesInUse(), 1);
}

TEST(SoundPlayer, OutlivingTheSystemIsHarmless)
{
    auto backend = std::make_shared<NullAudioBackend>("test");
    auto audio = std::make_unique<AudioSystem>(backend);
    auto clip = audio->CreateClip("Sound/a", Tone(0.5f));
    // The player gets a plain pointer and does not keep the system alive.
    SoundPlayer p(audio.get());
    p.SetClip(clip);
    p.SetLoop(true);
    p.Play();
    // Destroys the system under a looping player. From here on the player must report that it is
    // stopped and refuse to play, without touching the old pointer.
    audio.reset();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_FALSE(p.Play());
    p.Stop();
    // Drops the player's hold on the clip, so the reset below releases the last one.
    p.SetClip(nullptr);
    clip.reset();  // its buffer goes back to the output that is still alive
    EXPECT_EQ(backend->BufferCount(), 0);
}

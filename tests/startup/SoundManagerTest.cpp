/*
 * Checks the sound manager by the audio it really starts: which clips play, on how many sources,
 * and with what gain, position and loop setting. The fixture gives each test its own game services
 * on a null output. Tests either note the audio system's start cursor, call the manager and read
 * what has started since, or look at the parameters of the sources in use. A manager lives as long
 * as its scene, so it has to be fetched again with Instance() after each Enter, and playback moves
 * on when the test calls Frame.
 */
#include "startup/SoundManager.h"

#include "platform/engine/Log.h"
#include "tests/startup/SoundTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>

using startuptest::SoundTestEnv;

namespace {

// Members are initialised in this order. env has to come first, because account is a reference
// into its data and the clips are loaded from the resources it sets up.
struct SoundManagerTest : ::testing::Test {
    SoundTestEnv env;
    Account& account = env.m_Data.GetAccount();
    AudioClipPtr music = SoundManager::LoadAudioClip("Music/Title");
    AudioClipPtr click = SoundManager::LoadAudioClip("Sound/click");
    AudioClipPtr longClip = SoundManager::LoadAudioClip("Sound/long");

    // Runs fn and returns how many messages of level Warn or higher were logged meanwhile. The
    // sink lives only as long as this call, and each comparison adds 0 or 1 to n.
    size_t CountWarnings(const std::function<void()>& fn)
    {
        size_t n = 0;
        mg::ScopedLogSink sink([&](mg::LogLevel level, std::string_view) { n += level >= mg::LogLevel::Warn; });
        fn();
        return n;
    }
};

}  // namespace

TEST_F(SoundManagerTest, OptionsGateMusicAndEffectsButNeverVoices)
{
    struct Case {
        bool bMusic, bSound;
        const char* kind;
        bool bHeard;
    };
    // Each row sets both options and names a kind of sound. {true, false, "effect", false}, for
    // instance, has music on and sound off, and the click must not start. The voice row has both
    // off and is still heard.
    const Case cases[] = {
        {true, false, "music", true},    {false, true, "music", false}, {true, true, "effect", true},
        {true, false, "effect", false},  {false, false, "voice", true}, {false, true, "default", true},
        {true, false, "default", false},
    };
    for (const Case& c : cases) {
        // Entering the scene again gives each row a new manager, so no sound or player carries
        // over from the row before.
        env.Enter("Lobby");
        account.m_bMusicOption = c.bMusic;
        account.m_bSoundOption = c.bSound;
        SoundManager& sm = SoundManager::Instance();
        const uint64_t cursor = env.m_Audio.StartedCursor();
        const std::string kind = c.kind;
        if (kind == "music")
            sm.PlayAudioClipBGM(music);
        else if (kind == "effect")
            sm.PlayAudioClip(click, false);
        else if (kind == "default")
            sm.PlayDefaultSound(click, false);
        else
            sm.PlayVoiceAttack();
        // A sound counts as one start here, even though it plays on two sources.
        EXPECT_EQ(env.StartedSince(cursor).size(), c.bHeard ? 1u : 0u)
            << c.kind << " music " << c.bMusic << " sound " << c.bSound;
        // An option switched on later does not bring back what was refused.
        account.m_bMusicOption = account.m_bSoundOption = true;
        env.Frame();
        EXPECT_EQ(env.StartedSince(cursor).size(), c.bHeard ? 1u : 0u) << c.kind;
    }
}

TEST_F(SoundManagerTest, EachFormSetsLoopBlendAndVolume)
{
    struct Case {
        const char* form;
        std::function<void(SoundManager&, const AudioClipPtr&)> play;
        bool bLoop;
        float fBlend, fVolume;
    };
    // The overload follows from the argument types: a float in second place is a volume, a bool is
    // the loop flag, so (c, 0.4f, false) and (c, true, 0.8f) reach different functions. Forms that
    // leave out blend or volume must end up with 0.5 and 1.0.
    const Case cases[] = {
        {"BGM", [](SoundManager& s, const AudioClipPtr& c) { s.PlayAudioClipBGM(c); }, true, 0.5f, 1.0f},
        {"BGM vol", [](SoundManager& s, const AudioClipPtr& c) { s.PlayAudioClipBGM(c, 0.5f); }, true, 0.5f, 0.5f},
        {"loop", [](SoundManager& s, const AudioClipPtr& c) { s.PlayAudioClip(c, true); }, true, 0.5f, 1.0f},
        {"vol,loop", [](SoundManager& s, const AudioClipPtr& c) { s.PlayAudioClip(c, 0.4f, false); }, false, 0.5f,
         0.4f},
        {"loop,vol", [](SoundManager& s, const AudioClipPtr& c) { s.PlayAudioClip(c, true, 0.8f); }, true, 0.5f, 0.8f},
        {"full", [](SoundManager& s, const AudioClipPtr& c) { s.PlayAudioClip(c, false, true, 0.25f, 0.6f); }, false,
         0.25f, 0.6f},
        {"default", [](SoundManager& s, const AudioClipPtr& c) { s.PlayDefaultSound(c, false); }, false, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        // The previous manager ends with its scene, so the two sources found below belong to this
        // row alone.
        env.Enter("Lobby");
        c.play(SoundManager::Instance(), longClip);
        const auto sources = env.PlayingSourcesOf(*longClip);
        ASSERT_EQ(sources.size(), 2u) << c.form;  // a flat and a positioned half
        for (const auto& p : sources) {
            EXPECT_EQ(p.loop, c.bLoop) << c.form;
            // The blend splits the volume between the halves. For "full" (blend 0.25, volume 0.6)
            // the flat source gets 0.6 * 0.75 = 0.45 and the positioned one 0.6 * 0.25 = 0.15.
            EXPECT_NEAR(p.gain, c.fVolume * (p.relative ? 1 - c.fBlend : c.fBlend), 1e-5f) << c.form;
        }
    }
}

TEST_F(SoundManagerTest, EveryVoicePlaysItsOwnLineAndRestarts)
{
    SoundManager& sm = SoundManager::Instance();
    const uint64_t cursor = env.m_Audio.StartedCursor();
    // Keep this order in step with the expected paths below, because the two vectors are compared
    // element by element.
    const std::vector<std::function<void()>> voices = {
        [&] { sm.PlayVoiceAttack(); },   [&] { sm.PlayVoiceReload(); },   [&] { sm.PlayVoiceMove(); },
        [&] { sm.PlayVoiceIncoming(); }, [&] { sm.PlayVoiceFallback(); }, [&] { sm.PlayVoiceRetreat(); },
        [&] { sm.PlayVoiceDefend1(); },  [&] { sm.PlayVoiceDefend2(); },  [&] { sm.PlayVoiceTakecover(); },
        [&] { sm.PlayVoiceDanger1(); },  [&] { sm.PlayVoiceDanger2(); },  [&] { sm.PlayVoiceRoger1(); },
        [&] { sm.PlayVoiceRoger2(); },
    };
    for (const auto& play : voices)
        play();
    EXPECT_EQ(env.StartedSince(cursor),
              (std::vector<std::string>{"Sound/Voices/attack", "Sound/Voices/reload", "Sound/Voices/moveout",
                                        "Sound/Voices/incoming", "Sound/Voices/fallback", "Sound/Voices/retreat",
                                        "Sound/Voices/defend1", "Sound/Voices/defend2", "Sound/Voices/takecover",
                                        "Sound/Voices/danger1", "Sound/Voices/danger2", "Sound/Voices/roger1",
                                        "Sound/Voices/roger2"}));
    EXPECT_EQ(sm.PlayerCount(), 13u);

    // 12 frames of 1/60 s make 0.2 s: past the 0.15 s checked next and well inside the 0.5 s clip,
    // so the voice is still playing.
    for (int i = 0; i < 12; ++i)
        env.Frame();
    ASSERT_TRUE(sm.m_asAttack->IsPlaying());
    EXPECT_GT(sm.m_asAttack->Time(), 0.15f);
    sm.PlayVoiceAttack();
    EXPECT_LT(sm.m_asAttack->Time(), 0.01f);  // from the start, on the same player
    EXPECT_FALSE(sm.m_asAttack->Loop());
    EXPECT_EQ(sm.PlayerCount(), 13u);
}

TEST_F(SoundManagerTest, NullClipsPlayNothingAndMakeNoPlayer)
{
    SoundManager& sm = SoundManager::Instance();
    const AudioClipPtr missing = SoundManager::LoadAudioClip("Sound/not_there");
    EXPECT_EQ(missing, nullptr);
    const uint64_t cursor = env.m_Audio.StartedCursor();
    sm.PlayAudioClipBGM(missing);
    sm.PlayAudioClip(missing, true);
    // A voice whose clip is cleared must be skipped just like a clip that was not found.
    sm.m_acRoger1 = nullptr;
    sm.PlayVoiceRoger1();
    EXPECT_TRUE(env.StartedSince(cursor).empty());
    EXPECT_EQ(sm.PlayerCount(), 0u);
}

TEST_F(SoundManagerTest, SameClipTwiceOverlaps)
{
    SoundManager& sm = SoundManager::Instance();
    sm.PlayAudioClip(longClip, false);
    env.Frame();
    sm.PlayAudioClip(longClip, false);
    // The second call must leave the first sound running: two sounds play, with two sources each.
    EXPECT_EQ(sm.PlayingCount(), 2u);
    EXPECT_EQ(env.PlayingSourcesOf(*longClip).size(), 4u);
}

TEST_F(SoundManagerTest, ASceneChangeEndsTheOldManagerAndItsMusic)
{
    SoundManager& first = SoundManager::Instance();
    first.PlayAudioClipBGM(music);
    // The Ref turns false once its object is gone, so it can still be asked after the scene
    // change, when the plain reference must no longer be used.
    mg::Ref<SoundManager> old(&first);
    ASSERT_EQ(env.PlayingSourcesOf(*music).size(), 2u);

    env.Enter("Lobby");
    EXPECT_FALSE(old);
    EXPECT_TRUE(env.PlayingSourcesOf(*music).empty());
    SoundManager& second = SoundManager::Instance();
    EXPECT_EQ(second.Owner().Name(), "SoundManager");
    EXPECT_NE(second.m_acDanger2, nullptr);  // voices loaded again for the new scene
    EXPECT_EQ(&SoundManager::Instance(), &second);
}

TEST_F(SoundManagerTest, FourHundredOneShotsInOneSceneAllStart)
{
    SoundManager& sm = SoundManager::Instance();
    sm.PlayAudioClipBGM(music);  // a loop holds its sources throughout
    const uint64_t cursor = env.m_Audio.StartedCursor();
    size_t warnings = 0;
    for (int burst = 0; burst < 4; ++burst) {
        warnings += CountWarnings([&] {
            // A burst needs 100 * 2 sources plus 2 for the music, 202 in all, which stays below
            // the limit of 256.
            for (int i = 0; i < 100; ++i)
                sm.PlayAudioClip(click, false);
        });
        // Ten frames last about 0.167 s, longer than the 0.1 s click, so the whole burst has ended
        // before the next one begins.
        for (int f = 0; f < 10; ++f)
            env.Frame();
    }
    EXPECT_EQ(env.StartedSince(cursor).size(), 400u);
    EXPECT_EQ(warnings, 0u);
    // That is 100 players for one burst and one for the music; without reuse there would be 401.
    EXPECT_LE(sm.PlayerCount(), 101u);  // finished players carry the next sounds
    EXPECT_EQ(env.PlayingSourcesOf(*music).size(), 2u);
}

TEST_F(SoundManagerTest, AtTheSourceLimitNewSoundsAreSkippedQuietlyAndNothingStops)
{
    SoundManager& sm = SoundManager::Instance();
    sm.PlayAudioClipBGM(music);
    // Taken after the music has started, so the count below holds effects only.
    const uint64_t cursor = env.m_Audio.StartedCursor();
    // 256 sources, two per sound: the music and 127 effects fit.
    const size_t warnings = CountWarnings([&] {
        for (int i = 0; i < 140; ++i)
            sm.PlayAudioClip(longClip, false);
    });
    EXPECT_EQ(env.StartedSince(cursor).size(), 127u);
    // The 13 refused effects (140 - 127) log one warning between them, not one each.
    EXPECT_EQ(warnings, 1u);
    env.Frame();
    EXPECT_EQ(sm.PlayingCount(), 128u);
    EXPECT_EQ(env.PlayingSourcesOf(*music).size(), 2u);
}

TEST_F(SoundManagerTest, SoundsStayAtTheListener)
{
    SoundManager& sm = SoundManager::Instance();
    env.m_Audio.SetListener({{10, 2, -5}, {0, 0, 1}, {0, 1, 0}});
    sm.PlayAudioClip(longClip, true);
    // The listener moves after the sound has started, and the next frame has to bring the sound
    // and the manager along.
    env.m_Audio.SetListener({{-3, 1, 7}, {1, 0, 0}, {0, 1, 0}});
    env.Frame();
    for (const auto& p : env.PlayingSourcesOf(*longClip)) {
        // Only the positioned half has a place in the world to compare; the flat half is relative
        // to the listener.
        if (!p.relative) {
            EXPECT_LT(glm::distance(p.position, glm::vec3(-3, 1, 7)), 1e-4f);
        }
    }
    EXPECT_LT(glm::distance(sm.GetTransform().Position(), glm::vec3(-3, 1, 7)), 1e-4f);
}

TEST_F(SoundManagerTest, DisablingTheManagerSilencesItAndSelfStartingSoundsComeBack)
{
    SoundManager& sm = SoundManager::Instance();
    // The two looping sounds differ in the third argument. The one given true must play again when
    // the manager is switched back on; the one given false and the voice must stay silent.
    sm.PlayAudioClip(longClip, true, true, 0.5f, 1.0f);
    sm.PlayAudioClip(music, true, false, 0.5f, 1.0f);
    sm.PlayVoiceDanger1();
    ASSERT_EQ(sm.PlayingCount(), 3u);
    sm.Owner().SetActive(false);
    EXPECT_EQ(sm.PlayingCount(), 0u);
    EXPECT_EQ(env.m_Audio.SourcesInUse(), 0);
    sm.Owner().SetActive(true);
    EXPECT_EQ(sm.PlayingCount(), 1u);
    EXPECT_EQ(env.PlayingSourcesOf(*longClip).size(), 2u);
}

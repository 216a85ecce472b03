/*
 * Checks the order of work inside Application's frame and what the time scale and failures do to a
 * run. A frame system and a component in the scene write to one shared log, so a single comparison
 * shows how their callbacks interleave. Tests queue a scene, run frames and compare the log,
 * clearing it between steps.
 */
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

struct Recorder : FrameSystem {
    std::vector<std::string>& log;
    explicit Recorder(std::vector<std::string>& l) : log(l) {}
    void BeginFrame() override { log.push_back("begin"); }
    void FixedUpdate(float) override { log.push_back("fixed"); }
    void EndFrame() override { log.push_back("end"); }
    void OnSceneUnloading(Scene& s) override { log.push_back("unload " + s.Name()); }
};

struct Script : Component {
    std::vector<std::string>& log;
    explicit Script(std::vector<std::string>& l) : log(l) {}
    void Update() override { log.push_back("update"); }
    void LateUpdate() override { log.push_back("late"); }
    void OnDestroy() override { log.push_back("destroy"); }
};

// Members are destroyed in reverse order, so the log dies before the scenes. Without the Shutdown
// in TearDown, the components' OnDestroy would then write to a dead vector.
struct Loop : ::testing::Test {
    Time time;
    Clock clock;
    SceneManager scenes;
    Application app{time, clock, scenes};
    std::vector<std::string> log;
    Recorder recorder{log};
    void SetUp() override
    {
        app.AddSystem(recorder);
        app.SetFixedFrameStep(true);
        for (const char* name : {"Title", "Lobby"})
            scenes.Register(name, [this](Scene& s) {
                s.CreateObject("Controller").AddComponent<Script>(log);
                return true;
            });
    }
    void TearDown() override { app.Shutdown(); }  // the scene's components write to `log`
};

}  // namespace

TEST_F(Loop, FrameRunsPhasesInOrderAndSceneLoadsAtTheEnd)
{
    scenes.LoadScene("Title");
    EXPECT_EQ(app.Run(1), 0);
    // The update entries show that a scene queued before the run is already active in its first
    // frame. No unload is logged, because there was no scene before it.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "fixed", "update", "late", "end"}));
    log.clear();
    // An unknown name is refused and leaves nothing pending.
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    scenes.LoadScene("Lobby");
    EXPECT_EQ(scenes.ActiveSceneName(), "Title");  // not before the frame ends
    app.RunFrame();
    // Systems hear of the unload before the components are destroyed, so they can still use the
    // scene.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "fixed", "update", "late", "end", "unload Title", "destroy"}));
    EXPECT_EQ(scenes.ActiveSceneName(), "Lobby");
}

TEST_F(Loop, HeadlessStepsAreFixedAndTimeScaleZeroStopsScaledTime)
{
    clock.StartAt(*ParseIsoDateTime("2026-12-23T10:00:00"), Clock::Mode::GameTime);
    scenes.LoadScene("Title");
    // 60 frames of 1/60 s make one second.
    app.Run(60);
    EXPECT_NEAR(time.TimeSinceStart(), 1.0f, 1e-4f);
    EXPECT_EQ(clock.Now().ToIso(), "2026-12-23T10:00:01");
    // Scaled time stands still, so no fixed steps come due, but Update still runs once a frame
    // with a delta of 0.
    time.SetTimeScale(0);
    log.clear();
    app.Run(60);
    EXPECT_NEAR(time.TimeSinceStart(), 1.0f, 1e-4f);
    EXPECT_NEAR(time.UnscaledTime(), 2.0f, 1e-4f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 0);  // no physics while paused
    EXPECT_EQ(std::count(log.begin(), log.end(), "update"), 60);
    EXPECT_EQ(clock.Now().ToIso(), "2026-12-23T10:00:02");  // the clock follows unscaled time
}

TEST_F(Loop, FailStopsWithItsExitCode)
{
    scenes.LoadScene("Title");
    app.Fail(2, "broken layout");
    // The first failure wins; this one changes neither the code nor the message.
    app.Fail(3, "second");
    // No frame limit is given, so the recorded failure is what ends the run.
    EXPECT_EQ(app.Run(), 2);
    EXPECT_EQ(app.FailureMessage(), "broken layout");
}

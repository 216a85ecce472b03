/*
 * Checks the frame loop: the order of phases, the moment a scene load takes effect, fixed steps
 * against time scale, the exit code of a failure, and the order of components. The Loop fixture
 * adds one Recorder to each phase and puts a Script component in each registered scene. Both write
 * to the same log, so a whole frame can be compared as one list, systems and components together.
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
    void Run(FramePhase phase) override
    {
        // Indexed by the phase's value, so the names must stand in the order of FramePhase, and a
        // new phase needs its name here. The "-system" endings tell these lines from the ones
        // components write in the same phase.
        static const char* const kNames[] = {"input",       "early", "fixed", "update-system",
                                             "late-system", "ui",    "audio", "render"};
        log.push_back(kNames[static_cast<int>(phase)]);
    }
    // The recorder is added once per phase, yet the tests expect one unload line for a scene, not
    // eight.
    void OnSceneUnloading(Scene& s) override { log.push_back("unload " + s.Name()); }
};

struct Script : Component {
    std::vector<std::string>& log;
    explicit Script(std::vector<std::string>& l) : log(l) {}
    void Update() override { log.push_back("update"); }
    void LateUpdate() override { log.push_back("late"); }
    void OnDestroy() override { log.push_back("destroy"); }
};

// Logs its name in each callback, at the order it was given.
struct Ordered : Component {
    std::vector<std::string>& log;
    std::string name;
    int order;
    Ordered(std::vector<std::string>& l, std::string n, int o) : log(l), name(std::move(n)), order(o) {}
    // Lower values run first; equal values fall back to creation order.
    int UpdateOrder() const override { return order; }
    void Start() override { log.push_back("start " + name); }
    void FixedUpdate() override { log.push_back("fixed " + name); }
    void Update() override { log.push_back("update " + name); }
};

// Members are destroyed in reverse, so `recorder` and `log` would go before `app` and `scenes`.
// TearDown ends the scene while both are still there.
struct Loop : ::testing::Test {
    Time time;
    Clock clock;
    SceneManager scenes;
    Application app{time, clock, scenes};
    std::vector<std::string> log;
    Recorder recorder{log};
    void SetUp() override
    {
        for (int phase = 0; phase < kFramePhaseCount; ++phase)
            app.AddSystem(static_cast<FramePhase>(phase), recorder);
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
    // The load asked for beforehand is in place before the first phase, as the component's
    // "update" is already in this frame. No scene was active, so there is no unload line.
    EXPECT_EQ(app.Run(1), 0);
    const std::vector<std::string> frame{"input", "early",       "fixed", "update", "update-system",
                                         "late",  "late-system", "ui",    "audio",  "render"};
    EXPECT_EQ(log, frame);
    log.clear();
    // An unregistered name is refused and leaves the active scene alone.
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    scenes.LoadScene("Lobby");
    EXPECT_EQ(scenes.ActiveSceneName(), "Title");  // not before the frame ends
    app.RunFrame();
    std::vector<std::string> loaded = frame;
    // The switch comes after render: systems hear of the unload first, then the old scene's
    // components are destroyed.
    loaded.insert(loaded.end(), {"unload Title", "destroy"});
    EXPECT_EQ(log, loaded);
    EXPECT_EQ(scenes.ActiveSceneName(), "Lobby");
}

TEST_F(Loop, HeadlessStepsAreFixedAndTimeScaleZeroStopsScaledTime)
{
    clock.StartAt(*ParseIsoDateTime("2026-12-23T10:00:00"), Clock::Mode::GameTime);
    scenes.LoadScene("Title");
    app.Run(60);
    // 60 frames of 1/60 s make one second.
    EXPECT_NEAR(time.TimeSinceStart(), 1.0f, 1e-4f);
    EXPECT_EQ(clock.Now().ToIso(), "2026-12-23T10:00:01");
    time.SetTimeScale(0);
    log.clear();
    app.Run(60);
    EXPECT_NEAR(time.TimeSinceStart(), 1.0f, 1e-4f);
    EXPECT_NEAR(time.UnscaledTime(), 2.0f, 1e-4f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 0);  // no physics while paused
    // Update still runs in each paused frame, with a delta of 0.
    EXPECT_EQ(std::count(log.begin(), log.end(), "update"), 60);
    EXPECT_EQ(clock.Now().ToIso(), "2026-12-23T10:00:02");  // the clock follows unscaled time
}

TEST_F(Loop, FailStopsWithItsExitCode)
{
    scenes.LoadScene("Title");
    app.Fail(2, "broken layout");
    app.Fail(3, "second");
    // Run has no frame limit here, so it returns only because the app has already failed. The
    // first failure keeps both its code and its message; the second changes neither.
    EXPECT_EQ(app.Run(), 2);
    EXPECT_EQ(app.FailureMessage(), "broken layout");
}

TEST_F(Loop, ComponentsRunByTheirOrderThenByCreation)
{
    scenes.Register("Ordered", [this](Scene& s) {
        GameObject& o = s.CreateObject("Things");
        o.AddComponent<Ordered>(log, "b", 0);
        o.AddComponent<Ordered>(log, "late", 10);
        o.AddComponent<Ordered>(log, "c", 0);
        // Created last but with the lowest order, so it must come first in each group below.
        s.CreateObject("Early").AddComponent<Ordered>(log, "early", -5);
        return true;
    });
    // One call takes the recorder out of all its phases, leaving only component lines in the log.
    app.RemoveSystem(recorder);
    scenes.LoadScene("Ordered");
    app.Run(1);
    // Each callback finishes for all components before the next begins, with every Start ahead of
    // the first FixedUpdate.
    const std::vector<std::string> want{"start early",  "start b",  "start c",  "start late",
                                        "fixed early",  "fixed b",  "fixed c",  "fixed late",
                                        "update early", "update b", "update c", "update late"};
    EXPECT_EQ(log, want);
}

/*
 * Checks text commands from the bottom up: splitting one line, running lines through a Driver,
 * playing a script as a frame system inside Application::Run, and starting the real program with
 * --script. The Game fixture gives the in-process tests one shared time, clock and scene manager,
 * a command table, and "Title" as the active scene. At the script levels the result is an exit
 * status: 0 when the script passes, 1 when an expectation fails, 2 when a line or the script file
 * can't be used.
 */
#include "platform/automation/CommandTable.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

struct Game : ::testing::Test {
    Time time;
    Clock clock;
    SceneManager scenes;
    Application app{time, clock, scenes};
    CommandTable commands;
    Registry registry;
    // Declared last, so it is destroyed before the registry it was built on.
    std::unique_ptr<ScopedRegistry> scope;

    void SetUp() override
    {
        registry.Set(&time);
        registry.Set(&clock);
        registry.Set(&scenes);
        registry.Set(&app);
        scope = std::make_unique<ScopedRegistry>(registry);
        RegisterCoreCommands(commands);
        // Each frame then lasts 1/60 s whatever the machine's speed, so a wait is a known number
        // of frames.
        app.SetFixedFrameStep(true);
        clock.StartAt(*ParseIsoDateTime("2026-12-23T09:00:00"), Clock::Mode::GameTime);
        scenes.Register("Title", [](Scene&) { return true; });
        scenes.Register("Lobby", [](Scene&) { return true; });
        scenes.LoadScene("Title");
        // LoadScene only files the request; this makes "Title" active without running a frame.
        scenes.ApplyPendingLoad();
    }
};

}  // namespace

TEST(CommandLineSplit, KeepsTheRestOfTheLineAsWritten)
{
    // The argument list drops runs of blanks, while `rest` keeps inner and trailing ones, so a
    // text to compare can hold them. The comma in "1,500" does not split.
    const CommandCall c = ParseCommandLine("  expect-text m_lbGold   1,500 gold  ");
    EXPECT_EQ(c.name, "expect-text");
    EXPECT_EQ(c.rest, "m_lbGold   1,500 gold  ");
    EXPECT_EQ(c.args, (std::vector<std::string>{"m_lbGold", "1,500", "gold"}));
    EXPECT_TRUE(ParseCommandLine("   ").name.empty());
}

TEST_F(Game, DriverWaitsInUnscaledTimeAndMovesTheClock)
{
    Driver d(app, commands);
    // At scale 0 scaled time stands still, so a wait measured in it would not end.
    time.SetTimeScale(0);
    ASSERT_TRUE(d.Do("wait 2")) << d.Error();
    EXPECT_NEAR(time.UnscaledTime(), 2.0f, 1.0f / 60);
    EXPECT_EQ(clock.Now().ToIso(), "2026-12-23T09:00:02");
    ASSERT_TRUE(d.Do("clock +3600"));
    EXPECT_EQ(clock.Now().ToIso(), "2026-12-23T10:00:02");
    ASSERT_TRUE(d.Do("clock 2027-01-01T00:00:00"));
    EXPECT_EQ(clock.Now().ToIso(), "2027-01-01T00:00:00");
    // Infinite-looking, non-numeric and far negative moves (9e12 s is about 285,000 years) must be
    // refused before the clock is touched; the unchanged date below shows that.
    for (const char* move : {"clock +1e300", "clock +nan", "clock +-9e12"}) {
        EXPECT_FALSE(d.Do(move)) << move;
        EXPECT_NE(d.Error().find("outside the years 1 to 9999"), std::string::npos) << d.Error();
    }
    EXPECT_EQ(clock.Now().ToIso(), "2027-01-01T00:00:00");
    const int64_t before = time.FrameCount();
    ASSERT_TRUE(d.Do("frames 5"));
    EXPECT_EQ(time.FrameCount() - before, 5);
}

TEST_F(Game, UntilSceneWaitsForTheLoadOrTimesOut)
{
    Driver d(app, commands);
    // No load is pending, so the half second runs out and the error names the scene still active.
    EXPECT_FALSE(d.Do("until-scene Lobby 0.5"));
    EXPECT_NE(d.Error().find("scene is 'Title'"), std::string::npos) << d.Error();
    scenes.LoadScene("Lobby");
    ASSERT_TRUE(d.Do("until-scene Lobby")) << d.Error();
    EXPECT_TRUE(d.Do("expect-scene Lobby"));
    EXPECT_FALSE(d.Do("expect-scene Title"));
    EXPECT_FALSE(d.Do("wait soon"));
    EXPECT_FALSE(d.Do("teleport"));
}

TEST_F(Game, ScriptRunnerEndsTheRunWithItsResult)
{
    const std::pair<const char*, int> cases[] = {
        {"# a comment\n\nwait 0.5\nexpect-scene Title\n", 0},
        {"wait 0.1\nexpect-scene Lobby\nwait 100\n", 1},
        {"wait 0.1\nwait soon\nwait 100\n", 2},  // the line itself is wrong
    };
    for (auto [text, status] : cases) {
        Application run(time, clock, scenes);
        registry.Set(&run);
        ScriptRunner script(run, commands);
        std::string error;
        ASSERT_TRUE(script.Load(text, "t.script", error)) << error;
        run.AddSystem(FramePhase::EarlyUpdate, script);
        run.SetFixedFrameStep(true);
        // The cap is 1200 frames, 20 s at the fixed step, while "wait 100" needs 6000. Statuses 1
        // and 2 therefore show that the failing line ends the run there.
        EXPECT_EQ(run.Run(60 * 20), status) << text;
        const char* failure = status == 1   ? "t.script:2: expect-scene Lobby: scene is 'Title'"
                              : status == 2 ? "t.script:2: wait soon: 'soon' is not a number"
                                            : "";
        EXPECT_EQ(script.Failure(), failure);
    }
    ScriptRunner bad(app, commands);
    std::string error;
    EXPECT_FALSE(bad.Load("wait 1\n\nprss btn_GarageButton\n", "t.script", error));
    EXPECT_EQ(error, "t.script:3: unknown command 'prss'");
}

TEST(ScriptProgram, ExitStatusFollowsTheScript)
{
    mgtest::TempDir dir;
    const std::pair<const char*, int> cases[] = {{"wait 1\nexpect-scene Title\n", 0},
                                                 {"expect-scene Lobby\n", 1},
                                                 {"jump\n", 2},
                                                 {"wait 0.1\npad Stick 0 0 moved\n", 2}};
    for (auto [text, status] : cases) {
        mgtest::WriteFile(dir / "s.txt", text);
        const auto r = mgtest::RunProcess(
            mgtest::ProgramPath("mossgrove"),
            {"--headless", "--data-dir", (dir / "data").string(), "--script", (dir / "s.txt").string()});
        EXPECT_EQ(r.m_nExitCode, status) << text << r.m_strErr;
        if (std::string_view(text).starts_with("wait 0.1\npad")) {
            // The pad line is a known command that fails at run time, so the message carries
            // script name and line. It is searched for, not compared, as stderr may hold more.
            EXPECT_NE(r.m_strErr.find("s.txt:2: pad Stick 0 0 moved: no touch area named 'Stick'"), std::string::npos)
                << r.m_strErr;
        }
    }
    const auto missing = mgtest::RunProcess(
        mgtest::ProgramPath("mossgrove"),
        {"--headless", "--data-dir", (dir / "data").string(), "--script", (dir / "none.txt").string()});
    EXPECT_EQ(missing.m_nExitCode, 2);
}

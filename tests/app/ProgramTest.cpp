/*
 * Runs the built programs as child processes and judges them from outside, by exit status, output
 * and the files they leave. Each test that needs a data folder puts it in a temporary directory of
 * its own. The tests wait for the program's end through RunProcess, except the signal test, which
 * spawns the game itself because it must act on it while it is running.
 */
#include "tests/support/TestSupport.h"

#include "MossgroveVersion.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using mgtest::RunProcess;

namespace {
const std::string kGame = mgtest::ProgramPath("mossgrove");
}

TEST(Program, HelpListsEveryFlag)
{
    const auto r = RunProcess(kGame, {"--help"});
    EXPECT_EQ(r.m_nExitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--script", "--data-dir", "--server", "--screenshot", "--seed",
                             "--device-id", "--device-language", "--now", "--screen", "--fps", "--verbose"})
        EXPECT_NE(r.m_strOut.find(flag), std::string::npos) << flag;
}

// One release number: each program's --version and the title's label.
TEST(Program, EveryProgramAndTheTitleShowTheOneVersion)
{
    for (const std::string name : {"mossgrove", "mossgrove-server", "mossgrove-save"}) {
        const auto r = RunProcess(mgtest::ProgramPath(name), {"--version"});
        EXPECT_EQ(r.m_nExitCode, 0) << name;
        EXPECT_EQ(r.m_strOut, name + " " MG_VERSION "\n");
    }
    mgtest::TempDir dir;
    // The label is checked by the script inside the game, so the test sees only the exit status;
    // --frames 600 bounds the run should the title not come up.
    mgtest::WriteFile(dir / "version.txt", "until-scene Title\nframes 1\nexpect-text lbVersion Ver " MG_VERSION "\n");
    const auto r = RunProcess(kGame, {"--headless", "--frames", "600", "--data-dir", (dir / "data").string(),
                                      "--script", (dir / "version.txt").string()});
    EXPECT_EQ(r.m_nExitCode, 0) << r.m_strErr;
}

TEST(Program, BadFlagsExitWithTwoAndWriteNothing)
{
    mgtest::TempDir dir;
    const auto data = (dir / "data").string();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "--bogus"},           {{"--frames"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},   {{"--now", "2026-02-30T00:00:00"}, "--now"},
        {{"--screen", "1280"}, "--screen"}, {{"--device-language", "99"}, "--device-language"},
        {{"--headless=yes"}, "--headless"}, {{"--server", "http://127.0.0.1:8080/other/"}, "--server"},
        {{"--fps", "-1"}, "--fps"},         {{"--fps", "ten"}, "--fps"},
        {{"--verbose=yes"}, "--verbose"},
    };
    for (const auto& [args, named] : cases) {
        // The case's arguments go last, so a bare --frames has no value after it, and --frames -3
        // has to be refused although a valid --frames 1 came before.
        std::vector<std::string> full = {"--headless", "--frames", "1", "--data-dir", data};
        full.insert(full.end(), args.begin(), args.end());
        const auto r = RunProcess(kGame, full);
        EXPECT_EQ(r.m_nExitCode, 2) << args[0];
        EXPECT_NE(r.m_strErr.find(named), std::string::npos) << r.m_strErr;
        EXPECT_EQ(std::count(r.m_strErr.begin(), r.m_strErr.end(), '\n'), 1) << r.m_strErr;
        // The folder is shared by all cases, so a single case that creates it fails the check from
        // then on.
        EXPECT_FALSE(std::filesystem::exists(data)) << args[0];
    }
}

TEST(Program, HeadlessRunCreatesTheDataFolderAndEnds)
{
    mgtest::TempDir dir;
    const auto data = dir / "nested" / "data";
    const auto r = RunProcess(kGame, {"--headless", "--frames", "30", "--data-dir", data.string(), "--seed", "7",
                                      "--now", "2026-12-23T08:00:00", "--device-id", "test-device"});
    EXPECT_EQ(r.m_nExitCode, 0) << r.m_strErr;
    EXPECT_TRUE(std::filesystem::is_directory(data));
}

TEST(Program, UnwritableDataFolderExitsWithTwo)
{
    mgtest::TempDir dir;
    // A plain file in the parent's place makes the folder impossible to create, whatever the
    // user's rights.
    mgtest::WriteFile(dir / "file", "x");
    const auto r = RunProcess(kGame, {"--headless", "--frames", "1", "--data-dir", (dir / "file" / "data").string()});
    EXPECT_EQ(r.m_nExitCode, 2);
    EXPECT_NE(r.m_strErr.find("data folder"), std::string::npos) << r.m_strErr;
}

TEST(Program, InterruptAndTerminateEndTheGameCleanly)
{
    for (const int nSignal : {SIGINT, SIGTERM}) {
        // A new folder for each signal: a save left by the first run would end the second run's
        // wait too early.
        mgtest::TempDir dir;
        const auto data = dir / "data";
        const std::string log = (dir / "stderr").string();
        // There is no --frames here, so the run is left for the signal to end.
        std::vector<std::string> args = {kGame,         "--headless", "--data-dir",
                                         data.string(), "--server",   "http://127.0.0.1:9/mossgrove/"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        // A child inherits ignored signals, so if the test runner ignores SIGINT the game would
        // start that way too; both are set back to their default action.
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGTERM);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
        pid_t pid = -1;
        // Has to stop the test on failure: pid may still be -1, and kill with -1 signals every
        // process the caller may signal.
        ASSERT_EQ(posix_spawn(&pid, kGame.c_str(), &files, &attr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);

        // Running the title: its first start has written the save file.
        for (int i = 0; i < 400 && !std::filesystem::exists(data / "mg.bin"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        kill(pid, nSignal);
        int status = 0;
        pid_t done = 0;
        // waitpid with WNOHANG returns 0 while the child runs; 400 waits of 25 ms make the 10 s
        // limit.
        for (int i = 0; i < 400 && done == 0; ++i) {
            done = waitpid(pid, &status, WNOHANG);
            if (done == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        if (done == 0) {
            // Ends and reaps the child before the test returns, so none is left running.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "still running 10 s after signal " << nSignal;
        }
        const std::string err = mgtest::ReadFile(log);
        // The exit status below means something only after a normal exit.
        ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of stopping: " << err;
        EXPECT_EQ(WEXITSTATUS(status), 0) << err;
        EXPECT_NE(err.find(nSignal == SIGINT ? "stopping on SIGINT" : "stopping on SIGTERM"), std::string::npos) << err;
    }
}

#include "tests/support/TestSupport.h"

#include "MossgroveVersion.h"

#include <gtest/gtest.h>

using mgtest::RunProcess;

namespace {
const std::string kGame = mgtest::ProgramPath("mossgrove");
}

TEST(Program, HelpListsEveryFlag)
{
    const auto r = RunProcess(kGame, {"--help"});
    EXPECT_EQ(r.m_nExitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--script", "--data-dir", "--server", "--screenshot", "--seed",
                             "--device-id", "--device-language", "--now", "--screen"})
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
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--now", "2026-02-30T00:00:00"}, "--now"},
        {{"--screen", "1280"}, "--screen"},
        {{"--device-language", "99"}, "--device-language"},
        {{"--headless=yes"}, "--headless"},
        {{"--server", "http://127.0.0.1:8080/other/"}, "--server"},
    };
    for (const auto& [args, named] : cases) {
        std::vector<std::string> full = {"--headless", "--frames", "1", "--data-dir", data};
        full.insert(full.end(), args.begin(), args.end());
        const auto r = RunProcess(kGame, full);
        EXPECT_EQ(r.m_nExitCode, 2) << args[0];
        EXPECT_NE(r.m_strErr.find(named), std::string::npos) << r.m_strErr;
        EXPECT_EQ(std::count(r.m_strErr.begin(), r.m_strErr.end(), '\n'), 1) << r.m_strErr;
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
    mgtest::WriteFile(dir / "file", "x");
    const auto r = RunProcess(kGame, {"--headless", "--frames", "1", "--data-dir", (dir / "file" / "data").string()});
    EXPECT_EQ(r.m_nExitCode, 2);
    EXPECT_NE(r.m_strErr.find("data folder"), std::string::npos) << r.m_strErr;
}

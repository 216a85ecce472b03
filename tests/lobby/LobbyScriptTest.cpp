/*
 * Plays command scripts from the test folder against a headless lobby, one line at a time,
 * stopping at the first failure. The tour is then judged by the save it leaves, while the language
 * script carries its own checks in its commands.
 */
#include "platform/automation/CommandTable.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

#include <sstream>

using lobbytest::LobbyTestEnv;

namespace {

// Runs tests/lobby/scripts/<name> line by line; the number of commands run.
int RunScript(LobbyTestEnv& env, const char* strName)
{
    std::istringstream lines(mgtest::ReadFile(std::filesystem::path(MG_TEST_DIR) / "scripts" / strName));
    std::string line;
    int nLine = 0, nCommands = 0;
    while (std::getline(lines, line)) {
        ++nLine;
        if (line.empty() || line[0] == '#')
            continue;
        ++nCommands;
        EXPECT_TRUE(env.Do(line)) << strName << " line " << nLine << ": " << line << ": " << env.Error();
        // HasFailure covers the whole running test, so a failure from before the script also ends
        // it after one command. Going on would only bury the first error.
        if (::testing::Test::HasFailure())
            break;
    }
    return nCommands;
}

}  // namespace

TEST(LobbyScript, TheTourRunsLineByLine)
{
    LobbyTestEnv env;
    env.StartLobby();
    // The lower bound catches a missing or shortened script, which would otherwise run nothing and
    // pass.
    EXPECT_GT(RunScript(env, "LobbyTour.txt"), 40);
    ASSERT_FALSE(::testing::Test::HasFailure());
    // What the tour changed is the account's, saved when the options closed.
    const Account saved = env.ReadSave();
    EXPECT_EQ(saved.m_nSensitivity, 53);
    EXPECT_EQ(saved.m_nGraphics, 3);
    EXPECT_EQ(saved.m_eLanguageOption, SystemLanguage::Korean);
    EXPECT_FALSE(saved.m_bSoundOption);
}

TEST(LobbyScript, TheLanguageSwitchRelabelsEveryCaptionAndBack)
{
    LobbyTestEnv env;
    env.StartLobby();
    RunScript(env, "LobbyLanguage.txt");
}

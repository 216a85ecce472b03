/*
 * Plays the LobbyTour.txt commands in order through env.Do, stopping at the first that fails, then
 * checks the options the tour left in the save.
 */
#include "platform/automation/CommandTable.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

#include <sstream>

using lobbytest::LobbyTestEnv;

TEST(LobbyScript, TheTourRunsLineByLine)
{
    LobbyTestEnv env;
    env.StartLobby();
    std::istringstream lines(mgtest::ReadFile(std::filesystem::path(MG_TEST_DIR) / "scripts" / "LobbyTour.txt"));
    std::string line;
    int nLine = 0, nCommands = 0;
    while (std::getline(lines, line)) {
        ++nLine;
        if (line.empty() || line[0] == '#')
            continue;
        ++nCommands;
        ASSERT_TRUE(env.Do(line)) << "line " << nLine << ": " << line << ": " << env.Error();
    }
    // Keeps a script that is empty or cut short from passing the loop unnoticed.
    EXPECT_GT(nCommands, 40);
    // What the tour changed is the account's, saved when the options closed.
    const Account saved = env.ReadSave();
    EXPECT_EQ(saved.m_nSensitivity, 53);
    EXPECT_EQ(saved.m_nGraphics, 3);
    EXPECT_EQ(saved.m_eLanguageOption, SystemLanguage::Korean);
    EXPECT_FALSE(saved.m_bSoundOption);
}

/*
 * Checks what the player sees, and what reaches the file, when saving fails and later works again.
 * A file layer with switchable faults replaces the usual one once the lobby is running, and
 * closing the options menu triggers each save. The account in play and the saved file are compared
 * separately, since they differ while the fault lasts.
 */
#include "core/SaveTexts.h"
#include "core/TextData.h"
#include "lobby/LobbyText.h"
#include "tests/lobby/LobbyTestEnv.h"
#include "tests/support/FaultyFiles.h"

#include <gtest/gtest.h>

using lobbytest::LobbyTestEnv;

namespace {

// Opens and closes the options menu: the close saves the account.
void CloseOptions(LobbyTestEnv& env)
{
    ASSERT_TRUE(env.Do("press btn_OptionMenuButton")) << env.Error();
    ASSERT_TRUE(env.Do("press btn_OptionClose")) << env.Error();
    env.Frames(2);
}

}  // namespace

TEST(LobbySaveFailure, AFullDiskIsToldOncePerStreakAndTheNextChangeSavesAgain)
{
    mgtest::FaultyFiles disk;  // outlives the env, whose shutdown may still save through it
    LobbyTestEnv env;
    env.StartLobby();
    disk.FailEvery("write", ENOSPC);
    // Installed only after the start, so the faults begin with the saves made in the loop.
    env.m_Registry.Set<mg::FileLayer>(&disk);

    for (int nTry = 0; nTry < 3; ++nTry) {
        SCOPED_TRACE("failed save " + std::to_string(nTry + 1));
        env.GetAccount().m_nSensitivity = 10 + nTry;
        CloseOptions(env);
        EXPECT_EQ(env.Shown("m_objMessageBox"), nTry == 0);
        if (nTry == 0) {
            EXPECT_EQ(env.Text("m_lbMessage"), GetLobbyText(SaveTextID::NOT_SAVED));
            EXPECT_TRUE(env.Shown("m_ibMessageOK"));
            ASSERT_TRUE(env.Do("press m_ibMessageOK")) << env.Error();
        }
    }
    EXPECT_EQ(env.GetAccount().m_nSensitivity, 12) << "the account stays in play";
    EXPECT_NE(env.ReadSave().m_nSensitivity, 12);

    disk.Heal();
    // The account is not changed here: the 12 left from the third failed round is what must reach
    // the file.
    CloseOptions(env);
    EXPECT_FALSE(env.Shown("m_objMessageBox"));
    EXPECT_EQ(env.ReadSave().m_nSensitivity, 12) << "saved again at the next change";

    // A new streak is told again, in the account's language.
    env.GetAccount().m_eLanguageOption = SystemLanguage::Korean;
    // The good save above ended the first streak, so this failure shows the box again.
    disk.FailEvery("fsync", EIO);
    CloseOptions(env);
    EXPECT_TRUE(env.Shown("m_objMessageBox"));
    EXPECT_EQ(env.Text("m_lbMessage"), DataManager::Instance().GetTextData().GetComment_kr(SaveTextID::NOT_SAVED));
}

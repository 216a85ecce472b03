/*
 * Checks the lobby's message box through its whole life: raised with SetMessageBox, replaced by
 * another raise, then closed by a button or by time. Each test starts its own lobby and looks at
 * both sides of the box, the widgets the player sees and the fields of m_MessageBox. The last test
 * follows an answer further, into the save file.
 */
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

using lobbytest::LobbyTestEnv;

TEST(LobbyMessageBox, ANoticeClosesAfterTwoSecondsAndARaiseRestartsIt)
{
    LobbyTestEnv env;
    LobbyScene& lobby = env.StartLobby();
    lobby.SetMessageBox(true, MessageBoxType::e_None, "Not enough gold.", MESSAGE_TYPE::e_None);
    EXPECT_TRUE(env.Shown("m_objMessageBox"));
    EXPECT_EQ(env.Text("m_lbMessage"), "Not enough gold.");
    for (const char* button : {"m_ibMessageOK", "btn_Yes", "btn_No"})
        EXPECT_FALSE(env.Shown(button)) << button;
    // The first notice has used 1.5 of its 2 seconds when the second is raised. The next check
    // comes 3.4 seconds after the first raise but only 1.9 after the second, so a timer that was
    // not restarted would already have closed the box.
    env.Seconds(1.5f);
    lobby.SetMessageBox(true, MessageBoxType::e_None, "Not enough gems.", MESSAGE_TYPE::e_None);
    env.Seconds(1.9f);
    EXPECT_TRUE(env.Shown("m_objMessageBox")) << "2 seconds from the second raise";
    EXPECT_EQ(env.Text("m_lbMessage"), "Not enough gems.");
    // Brings the second notice to 2.1 seconds, just past its limit.
    env.Seconds(0.2f);
    EXPECT_FALSE(env.Shown("m_objMessageBox"));
    EXPECT_FALSE(env.Shown("m_lbMessage"));
    EXPECT_EQ(lobby.m_MessageBox.m_eMessagBoxType, MessageBoxType::e_Disable);
}

TEST(LobbyMessageBox, ANoticeOverAQuestionReplacesIt)
{
    LobbyTestEnv env;
    LobbyScene& lobby = env.StartLobby();
    lobby.SetMessageBox(true, MessageBoxType::e_YESNO, "Buy 5,000 gold?", MESSAGE_TYPE::e_BuyGold);
    EXPECT_TRUE(env.Shown("btn_Yes"));
    EXPECT_TRUE(env.Shown("btn_No"));
    EXPECT_FALSE(env.Shown("m_ibMessageOK"));
    // Longer than the 2 seconds a notice lasts, so a notice timer wrongly applied to questions
    // would show here.
    env.Seconds(3.0f);
    EXPECT_TRUE(env.Shown("m_objMessageBox")) << "a question waits for its answer";

    lobby.SetMessageBox(true, MessageBoxType::e_None, "Purchase complete.", MESSAGE_TYPE::e_None);
    EXPECT_FALSE(env.Shown("btn_Yes"));
    EXPECT_FALSE(env.Shown("btn_No"));
    EXPECT_EQ(env.Text("m_lbMessage"), "Purchase complete.");
    EXPECT_EQ(lobby.m_MessageBox.m_eMessageType, MESSAGE_TYPE::e_None);
    // The notice must time out although the box was already open, as a question without a timer,
    // when it was raised.
    env.Seconds(2.1f);
    EXPECT_FALSE(env.Shown("m_objMessageBox"));
}

TEST(LobbyMessageBox, ButtonsCloseTheBoxAndTheCaptionsFollowTheLanguage)
{
    struct Case {
        MessageBoxType eType;
        const char* strButton;
    };
    const Case cases[] = {
        {MessageBoxType::e_OK, "m_ibMessageOK"},
        {MessageBoxType::e_YESNO, "btn_No"},
        {MessageBoxType::e_YESNO, "btn_Yes"},
    };
    LobbyTestEnv env;
    LobbyScene& lobby = env.StartLobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strButton);
        for (SystemLanguage eLanguage : {SystemLanguage::Korean, SystemLanguage::English}) {
            env.GetAccount().m_eLanguageOption = eLanguage;
            // The language has to be set before the raise, because the captions are read straight
            // after it. All three captions are checked for each box type, including those of
            // buttons that type does not show.
            lobby.SetMessageBox(true, c.eType, "?", MESSAGE_TYPE::e_None);
            const bool bKorean = eLanguage == SystemLanguage::Korean;
            EXPECT_EQ(env.Text("m_lbOK"), bKorean ? "확인" : "OK");
            EXPECT_EQ(env.Text("m_lbYes"), bKorean ? "예" : "Yes");
            EXPECT_EQ(env.Text("m_lbNo"), bKorean ? "아니요" : "No");
        }
        // The box does not hold the lobby: the menus still answer while it is up.
        ASSERT_TRUE(env.Do("press btn_SupplyButton")) << env.Error();
        ASSERT_TRUE(env.Do("press m_btnMenuBack")) << env.Error();
        ASSERT_TRUE(env.Do(std::string("press ") + c.strButton)) << env.Error();
        EXPECT_FALSE(env.Shown("m_objMessageBox"));
        EXPECT_EQ(lobby.m_MessageBox.m_eMessagBoxType, MessageBoxType::e_Disable);
        env.TakeSounds();
    }
}

TEST(LobbyMessageBox, YesOnTheGoldQuestionIsAnsweredAfterTheBoxClosed)
{
    LobbyTestEnv env;
    LobbyScene& lobby = env.StartLobby();
    // The amount is changed only in memory. Finding it in the file afterwards proves that Yes
    // reached a branch that saves.
    env.GetAccount().SetGold(31337);
    lobby.SetMessageBox(true, MessageBoxType::e_YESNO, "Buy?", MESSAGE_TYPE::e_BuyGold);
    ASSERT_TRUE(env.Do("press btn_Yes")) << env.Error();
    EXPECT_FALSE(env.Shown("m_objMessageBox"));
    EXPECT_EQ(lobby.m_MessageBox.m_eMessageType, MESSAGE_TYPE::e_BuyGold) << "closing keeps the type";
    EXPECT_EQ(env.ReadSave().GetGold(), 31337) << "the purchase branch saves";

    // The live account now holds 5 while the file still holds 31337, so a save triggered by No
    // would be visible as 5.
    env.GetAccount().SetGold(5);
    lobby.SetMessageBox(true, MessageBoxType::e_YESNO, "Buy?", MESSAGE_TYPE::e_BuyGold);
    ASSERT_TRUE(env.Do("press btn_No")) << env.Error();
    EXPECT_EQ(env.ReadSave().GetGold(), 31337) << "No buys nothing";
}

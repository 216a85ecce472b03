// The reveal panels' rays and the attendance board as an overlay, on a headless lobby.
#include "lobby/LobbyAttendance.h"
#include "lobby/LobbyRandomBox.h"
#include "platform/ui/Sprite.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

using lobbytest::LobbyTestEnv;

// The panel holding m_objBuyRandomItem is confirmed hidden before time runs, so the turn measured
// here cannot depend on a reveal being on screen.
TEST(LobbyRandomBox, BothRaysTurnClockwiseEvenWhileHidden)
{
    LobbyTestEnv env;
    env.StartLobby();
    LobbyRandomBox& boxes = env.Lobby().RandomBox();
    ASSERT_TRUE(boxes.m_sprBuyItemEffect && boxes.m_sprMercenaryItemEffect);
    // Both rays start from a known angle, so the later reading reflects only the second that
    // passes.
    boxes.m_sprBuyItemEffect->SetRotation(0);
    boxes.m_sprMercenaryItemEffect->SetRotation(0);
    EXPECT_FALSE(env.Shown("m_objBuyRandomItem"));
    env.Seconds(1.0f);
    // Turning clockwise lowers the angle: 0 - 100 wraps to 260. The same speed the other way would
    // read 100 and fail.
    EXPECT_NEAR(boxes.m_sprBuyItemEffect->Rotation(), 260.0f, 0.5f);
    EXPECT_NEAR(boxes.m_sprMercenaryItemEffect->Rotation(), 260.0f, 0.5f);
}

TEST(LobbyAttendance, TheOpenBoardIsAPopupForTheViewer)
{
    LobbyTestEnv env;
    env.StartLobby();
    auto& board = env.Menu<LobbyAttendance>();
    EXPECT_FALSE(env.Lobby().IsPopupOpen());
    ASSERT_TRUE(env.Do("press m_menuTop/btn_Attendance")) << env.Error();
    EXPECT_TRUE(board.isPopupAttendance());
    EXPECT_TRUE(env.Lobby().IsPopupOpen());
    ASSERT_TRUE(env.Do("press m_objAttendance/btn_Attendance")) << env.Error();
    EXPECT_FALSE(env.Lobby().IsPopupOpen());
}

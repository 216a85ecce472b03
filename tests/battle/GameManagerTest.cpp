// The battle manager's start and its operations, on a battle reached as a script reaches one.
#include "battle/GameManager.h"
#include "battle/TankController.h"
#include "battle/TankHUD.h"
#include "battle/TankGame.h"
#include "core/DataManager.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Toggle.h"
#include "tests/battle/BattleTestEnv.h"

#include <gtest/gtest.h>

namespace battletest {
namespace {

TEST(GameManager, StartsTheBattlesClockAndGlobals)
{
    BattleTestEnv env;
    ASSERT_TRUE(env.m_bBuilt);
    mg::Registry& registry = mg::Registry::Current();
    mg::Time& time = registry.Get<mg::Time>();
    TankGame& game = registry.Get<TankGame>();
    // What a previous battle may leave behind: a pause, another pace, the last battle's kills.
    time.SetTimeScale(0);
    time.SetTargetFrameRate(30);
    game.PlayerScore = 4;
    env.Data().m_nGameState = GameState::LOBBY;
    ASSERT_TRUE(env.Do("battle campaign:0 spawners=off")) << env.Error();

    GameManager* manager = env.Scene().FindObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(game.TankGameManager.Get(), manager);
    EXPECT_EQ(time.TimeScale(), 1.0f);
    EXPECT_EQ(time.TargetFrameRate(), GameManager::BATTLE_FRAME_RATE);
    EXPECT_EQ(game.PlayerScore, 0);
    EXPECT_TRUE(manager->HUD);
    ASSERT_TRUE(manager->TankControl);
    env.Frames(10);  // the controller looks for its tank a moment after the start
    ASSERT_NE(manager->TargetTank(), nullptr);
    EXPECT_EQ(manager->TargetTank(), manager->TankControl->TargetTank.Get());
    EXPECT_EQ(env.Data().m_nGameState, GameState::PLAY);

    // The globals outlive the scene; the manager does not.
    env.Enter("Lobby");
    EXPECT_FALSE(game.TankGameManager);
}

TEST(GameManager, APlayersFrameRateLimitCapsTheBattlesPace)
{
    BattleTestEnv env;
    ASSERT_TRUE(env.m_bBuilt);
    mg::Time& time = mg::Registry::Current().Get<mg::Time>();
    time.SetFrameRateLimit(30);  // as --fps 30 sets it
    ASSERT_TRUE(env.Do("battle campaign:0 spawners=off")) << env.Error();
    EXPECT_EQ(time.TargetFrameRate(), 30);
    time.SetFrameRateLimit(0);
    EXPECT_EQ(time.TargetFrameRate(), GameManager::BATTLE_FRAME_RATE);
}

// A battle scene in its first frames, the desktop mouse taken as the controller takes it, while the
// controller has yet to find the tank.
struct TankComing : ::testing::Test {
    BattleTestEnv env;
    mg::Input& input = mg::Registry::Current().Get<mg::Input>();
    GameManager* manager = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(env.m_bBuilt);
        env.m_Game.GetScenes().LoadScene("World_03");
        env.Frames(1);
        input.SetMouseLook(true);
        env.Frames(1);
        manager = env.Scene().FindObjectOfType<GameManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->TargetTank(), nullptr);
    }
};

// The menu call frees the mouse while no tank is driven: before the controller has found it, and
// after it is gone.
TEST_F(TankComing, TheMouseAimsOnceTheTankIsThereAndIsFreedWhenItFalls)
{
    EXPECT_FALSE(input.MouseLook());
    env.Frames(12);
    ASSERT_NE(manager->TargetTank(), nullptr);
    EXPECT_TRUE(input.MouseLook());

    ASSERT_TRUE(env.Do("damage player hp")) << env.Error();
    env.Frames(2);
    EXPECT_EQ(manager->TargetTank(), nullptr);
    EXPECT_FALSE(input.MouseLook());
    EXPECT_EQ(env.Data().m_nGameState, GameState::GAMEOVER);
}

// Escape pressed while the tank is still coming pauses; once resumed, the cursor the player asked
// for stays free when the tank comes, so the next click reaches the widget under it.
TEST_F(TankComing, APauseMeanwhileLeavesTheCursorFreeForTheNextClick)
{
    for (bool paused : {true, false}) {
        ASSERT_TRUE(env.Do("key Escape down")) << env.Error();
        ASSERT_TRUE(env.Do("key Escape up")) << env.Error();
        ASSERT_EQ(manager->HUD->m_bPause, paused);
    }
    env.Frames(12);
    ASSERT_NE(manager->TargetTank(), nullptr);
    EXPECT_TRUE(input.MouseLook());
    EXPECT_FALSE(input.CursorCaptured());

    const mg::Toggle& toggle = *manager->HUD->m_tgAutoControl;
    auto click = [&](glm::vec2 p) {
        const auto left = static_cast<int32_t>(mg::MouseButton::Left);
        input.Inject({mg::InputEvent::Type::MouseMove, {}, 0, 0, p});
        input.Inject({mg::InputEvent::Type::MouseButtonDown, {}, 0, left, p});
        env.Frames(1);
        input.Inject({mg::InputEvent::Type::MouseButtonUp, {}, 0, left, p});
        env.Frames(1);
    };
    const mg::CanvasRect r = toggle.Rect();
    click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    EXPECT_TRUE(toggle.IsOn()) << "the first click after the resume reaches the switch";
    EXPECT_FALSE(input.CursorCaptured());
    click({640, 300});
    EXPECT_TRUE(input.CursorCaptured()) << "a click on no widget takes the mouse back";
    EXPECT_TRUE(toggle.IsOn());
}

TEST(GameManager, PauseStopsTimeAndFreesTheMouse)
{
    BattleTestEnv env;
    ASSERT_TRUE(env.m_bBuilt);
    ASSERT_TRUE(env.Do("battle wave:0:3 spawners=off")) << env.Error();
    GameManager* manager = env.Scene().FindObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr);
    mg::Input& input = mg::Registry::Current().Get<mg::Input>();
    input.SetMouseLook(true);
    manager->Pause();
    EXPECT_EQ(mg::Registry::Current().Get<mg::Time>().TimeScale(), 0.0f);
    EXPECT_FALSE(input.MouseLook());

    TankGame& game = mg::Registry::Current().Get<TankGame>();
    game.PlayerScore = 3;
    manager->NewGame();
    EXPECT_EQ(game.PlayerScore, 0);
    manager->GameOver();
    EXPECT_EQ(env.Data().m_nGameState, GameState::GAMEOVER);
}

}  // namespace
}  // namespace battletest

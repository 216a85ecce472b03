#include "startup/Loading.h"

#include "core/TextData.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "tests/startup/SceneTestEnv.h"

#include <gtest/gtest.h>

#include <set>

using startuptest::SceneTestEnv;

TEST(LoadingScenes, BattleSceneByModeAndChoice)
{
    struct Case {
        int32_t nMode, nStage, nBattle;
        const char* scene;
    };
    const Case cases[] = {
        {0, 0, 0, "World_01"},  {0, 19, 3, "World_01"}, {0, 20, 0, "World_02"}, {0, 25, 0, "World_02"},
        {0, 39, 0, "World_02"}, {0, 40, 0, "World_03"}, {0, 59, 0, "World_03"}, {0, 60, 0, "World_04"},
        {0, 79, 0, "World_04"}, {0, 80, 2, "World_01"}, {0, 85, 0, "World_01"}, {0, -4, 0, "World_01"},
        {1, 50, 0, "World_01"}, {1, 0, 1, "World_02"},  {1, 0, 2, "World_03"},  {1, 0, 3, "World_04"},
        {1, 0, 7, "World_01"},  {1, 0, -1, "World_01"}, {2, 25, 1, ""},         {-1, 25, 1, ""},
    };
    for (const Case& c : cases) {
        PlayData play;
        play.m_nStage = c.nStage;
        play.m_nBattle = c.nBattle;
        EXPECT_EQ(Loading::BattleSceneOf(c.nMode, play), c.scene) << c.nMode << " " << c.nStage << " " << c.nBattle;
    }
}

namespace {

struct LoadingTest : ::testing::Test {
    mgtest::TempDir folder;
    SceneTestEnv env{folder.Path()};

    Loading& Enter()
    {
        env.Enter("Loading");
        Loading* loading = env.Controller<Loading>();
        EXPECT_NE(loading, nullptr);
        return *loading;
    }
    std::string TipText(int32_t n)
    {
        return env.Data().GetTextData().GetText(1200 + n, env.Data().GetAccount().m_eLanguageOption).value_or("?");
    }
};

}  // namespace

TEST_F(LoadingTest, TheBattleSceneComesFiveSecondsAfterAnEmptyBarAndSoonerAfterAFullerOne)
{
    struct Case {
        float fArrival;
        int32_t nMode, nStage, nBattle;
        const char* scene;
        int nFrames;  // the loading scene's updates before the battle scene takes over
    };
    const Case cases[] = {
        {0.0f, 0, 25, 0, "World_02", 300},
        {0.7f, 1, 0, 3, "World_04", 132},
        // The bar is full on arrival: the one-second pause alone.
        {1.0f, 0, 85, 0, "World_01", 60},
    };
    for (const Case& c : cases) {
        DataManager& dm = env.Data();
        dm.m_nBattleMode = c.nMode;
        dm.m_PlayData.m_nStage = c.nStage;
        dm.m_PlayData.m_nBattle = c.nBattle;
        dm.m_PlayData.m_fLoading = c.fArrival;
        Enter();
        EXPECT_EQ(dm.m_nGameState, GameState::LOADING);
        int frames = 1;
        while (env.ActiveScene() == "Loading" && frames < 1000) {
            env.Frames(1);
            ++frames;
        }
        EXPECT_EQ(env.ActiveScene(), c.scene) << c.fArrival;
        EXPECT_NEAR(frames - 1, c.nFrames, 2) << c.fArrival;
        EXPECT_FLOAT_EQ(dm.m_PlayData.m_fLoading, 1.0f);  // left full for the next battle start to set
    }
}

TEST_F(LoadingTest, BackgroundFadesInWhileTheBarFollowsTheLoadingValue)
{
    env.Data().m_PlayData.m_fLoading = 0.5f;
    Loading& loading = Enter();
    const mg::Sprite& background = *loading.m_sprLoadingBG;
    const std::set<std::string> names = {"loading_01", "loading_02", "loading_03", "loading_04"};
    EXPECT_TRUE(names.count(background.SpriteName())) << background.SpriteName();
    EXPECT_TRUE(env.m_Ui.Sprites().Has(background.SpriteName()));
    EXPECT_NEAR(background.Alpha(), 1.0f / 60, 1e-4f);
    env.Frames(29);
    EXPECT_NEAR(background.Alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(loading.m_sldProgress->Value(), 0.5f + 0.25f * 0.5f, 0.01f);
    env.Frames(40);
    EXPECT_FLOAT_EQ(background.Alpha(), 1.0f);
    EXPECT_FALSE(loading.m_bFadeIn);
    EXPECT_NEAR(loading.m_sldProgress->Value(), env.Data().m_PlayData.m_fLoading, 1e-6f);
}

TEST_F(LoadingTest, TheTipIsDrawnAgainOnATouchAndMayRepeat)
{
    env.Data().GetAccount().m_eLanguageOption = SystemLanguage::Korean;
    env.Data().m_PlayData.m_fLoading = 0.0f;
    Loading& loading = Enter();
    EXPECT_EQ(loading.m_lbTip->Text(), TipText(loading.m_nTipCount));
    EXPECT_EQ(loading.m_lbTip->Text(), env.Data().GetTextData().GetComment_kr(1200 + loading.m_nTipCount));
    std::set<int32_t> seen;
    bool bRepeated = false;
    for (int i = 0; i < 60; ++i) {
        const int32_t before = loading.m_nTipCount;
        ASSERT_TRUE(env.Do("press btn_RandomTip")) << env.Error();
        ASSERT_GE(loading.m_nTipCount, 1);
        ASSERT_LE(loading.m_nTipCount, 7);
        EXPECT_EQ(loading.m_lbTip->Text(), TipText(loading.m_nTipCount));
        bRepeated = bRepeated || loading.m_nTipCount == before;
        seen.insert(loading.m_nTipCount);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_TRUE(bRepeated);
}

TEST_F(LoadingTest, ABattleModeWithoutASceneStaysAndSaysSoOnce)
{
    env.Data().m_nBattleMode = 2;
    env.Data().m_PlayData.m_fLoading = 0.9f;
    Enter();
    env.m_Problems.clear();
    env.Frames(240);
    EXPECT_EQ(env.ActiveScene(), "Loading");
    EXPECT_FALSE(env.m_Scenes.HasPendingLoad());
    ASSERT_EQ(env.m_Problems.size(), 1u);
    EXPECT_NE(env.m_Problems[0].find("battle mode 2"), std::string::npos) << env.m_Problems[0];
}

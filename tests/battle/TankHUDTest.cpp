// The battle's HUD through the automation layer: banner and result timing in both modes, which end
// decides a battle, the pause panel and its options, auto control, the alarms, the result screen's
// rewards, its video and its exit, and the reports.
#include "battle/BattleLog.h"
#include "battle/Tank.h"
#include "battle/TankHUD.h"
#include "core/DataManager.h"
#include "core/TextData.h"
#include "core/SoundPaths.h"
#include "core/SpriteNames.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "tests/battle/BattleTestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace battletest {
namespace {

struct HudBattle : ::testing::Test {
    BattleTestEnv env;

    void SetUp() override { ASSERT_TRUE(env.m_bBuilt); }

    // A battle whose mission or wave has one enemy, spawned and idle ("@1"), past the start banner
    // so a kill starts the clear banner at once.
    void Start(const std::string& spec)
    {
        ASSERT_TRUE(env.Do("battle " + spec + " spawners=off")) << env.Error();
        env.Data().GetPlayData().m_nTotalEnemySpawnCount = 1;  // what the mission tables would say
        ASSERT_TRUE(env.Do("spawn enemy 0 0 60 idle")) << env.Error();
        Seconds(4.2);
        ASSERT_FALSE(Hud().m_bWaveStart);
    }
    void Seconds(double s) { env.Frames(static_cast<int>(std::lround(s * 60))); }
    TankHUD& Hud()
    {
        TankHUD* hud = env.Scene().FindObjectOfType<TankHUD>();
        EXPECT_NE(hud, nullptr);
        return *hud;
    }
    Tank& Player() { return *BattleLog::Of(env.Scene()).Find("player"); }
    bool Ok(const std::string& line)
    {
        const bool ok = env.Do(line);
        EXPECT_TRUE(ok) << line << ": " << env.Error();
        return ok;
    }
    int32_t State() { return env.Data().m_nGameState; }
    float TimeScale() { return mg::Registry::Current().Get<mg::Time>().TimeScale(); }
    int Heard(std::string_view clip) { return BattleLog::Of(env.Scene()).Sounds()[std::string(clip)]; }
    int Rogers() { return Heard(SoundPaths::VOICE_ROGER1) + Heard(SoundPaths::VOICE_ROGER2); }
    // Whether the label shows at any frame of the next `s` seconds.
    bool ShowsWithin(const mg::Ref<mg::Label>& label, double s)
    {
        bool shown = false;
        for (int i = 0; i < std::lround(s * 60); ++i) {
            env.Frames(1);
            shown = shown || label->Owner().ActiveInHierarchy();
        }
        return shown;
    }
};

TEST_F(HudBattle, ACampaignsLastKillWinsFiveSecondsLaterAndTheResultOpensThreeAfter)
{
    env.Data().GetAccount().m_nDay = 25;  // mission 25 is the frontier
    Start("campaign:25");
    Ok("expect-text m_lbWave Mission 2-6");
    Ok("expect-text m_lbEnemyCount 1/1");
    Ok("damage @1 hp player");
    env.Frames(1);
    Ok("expect-text m_lbEnemyCount 0/1");

    EXPECT_FALSE(ShowsWithin(Hud().m_lbWaveClear, 1.9));  // quiet for two seconds
    EXPECT_TRUE(ShowsWithin(Hud().m_lbWaveClear, 2.9));   // then blinking
    EXPECT_EQ(State(), GameState::PLAY);
    Seconds(0.3);
    EXPECT_EQ(State(), GameState::GAMEOVER);
    EXPECT_TRUE(Hud().m_bVictory);
    Ok("expect-hidden m_lbWaveClear");

    Seconds(2.8);
    Ok("expect-hidden m_objResult");
    Seconds(0.3);
    Ok("expect-visible m_objResult");
    Ok("expect-sprite m_sprResult " + std::string(mg::sprite::ResultVictory));
    Ok("expect-hidden m_sprResultText");
    Ok("expect-hidden m_objControlUI");
    EXPECT_EQ(env.Data().GetAccount().m_nDay, 26);
    EXPECT_EQ(Heard(SoundPaths::INGAME_RESULT_WIN), 1);
}

TEST_F(HudBattle, AClearedWaveBlinksForThreeSecondsAndTheNextWaveRisesAtEight)
{
    Start("wave:0:3");
    Ok("expect-text m_lbWave Wave 3");
    Ok("damage @1 hp player");
    EXPECT_FALSE(ShowsWithin(Hud().m_lbWaveClear, 0.9));
    EXPECT_TRUE(ShowsWithin(Hud().m_lbWaveClear, 3.0));
    Seconds(0.2);
    EXPECT_FALSE(ShowsWithin(Hud().m_lbWaveClear, 3.7));  // off from 4 s to 8 s
    EXPECT_EQ(env.Data().GetPlayData().m_nWave, 3);
    Seconds(0.3);
    EXPECT_EQ(env.Data().GetPlayData().m_nWave, 4);

    // The next start banner names the new wave; the title follows once it ends.
    EXPECT_TRUE(ShowsWithin(Hud().m_lbWaveStart, 3.8));
    Ok("expect-text m_lbWaveStart Wave 4");
    Ok("expect-text m_lbWave Wave 3");
    Seconds(0.4);
    Ok("expect-text m_lbWave Wave 4");
    EXPECT_EQ(State(), GameState::PLAY);
}

TEST_F(HudBattle, ADeathDuringTheClearBannerIsADefeatAndNoWaveRises)
{
    for (const char* spec : {"campaign:25", "wave:0:3"}) {
        SCOPED_TRACE(spec);
        env.Data().GetAccount().m_nDay = 25;
        Start(spec);
        env.Data().GetPlayData().m_nGems = 40;
        Ok("damage @1 hp player");
        Seconds(3);
        Ok("damage player hp");
        EXPECT_EQ(State(), GameState::GAMEOVER);
        Seconds(6);
        Ok("expect-hidden m_lbWaveClear");
        EXPECT_FALSE(Hud().m_bVictory);
        EXPECT_EQ(env.Data().GetAccount().m_nDay, 25);
        Ok("expect-visible m_objResult");
        Ok("expect-visible m_sprResultText");
        if (std::string(spec).starts_with("campaign")) {
            Ok("expect-sprite m_sprResult " + std::string(mg::sprite::ResultDefeat));
            EXPECT_EQ(env.Data().GetPlayData().m_nGems, 0);  // a lost mission pays no cash
        } else {
            Ok("expect-hidden m_sprResult");
            EXPECT_EQ(env.Data().GetPlayData().m_nWave, 3);
        }
    }
}

TEST_F(HudBattle, EscapeAndLostFocusPauseAndEveryStoredSensitivitySurvives)
{
    Start("campaign:0");
    Ok("key Escape down");
    Ok("key Escape up");
    Ok("expect-visible m_objPause");
    EXPECT_EQ(TimeScale(), 0.0f);
    Ok("expect-text m_lbResume Resume");
    Ok("expect-text m_lbLobby Back to Lobby");
    Ok("expect-text m_lbSensivility Control Sensitivity");
    Ok("slider m_sldSensitiveOption 0.73");
    env.Frames(1);
    Ok("expect-text m_lbOptSensor 73");
    EXPECT_EQ(env.Data().GetAccount().m_nSensitivity, 73);
    Ok("slider m_sldAutoSpeed 0.5");
    env.Frames(1);
    Ok("expect-text m_lbOptAutoSpeed 2.00X");
    Ok("key Escape down");
    Ok("key Escape up");
    Ok("expect-hidden m_objPause");
    EXPECT_EQ(TimeScale(), 1.0f);

    Ok("focus lost");
    Ok("expect-visible m_objPause");
    Ok("press btn_Resume");

    // A controller's Start does what Escape does.
    for (const char* shown : {"expect-visible m_objPause", "expect-hidden m_objPause"}) {
        const auto start = static_cast<int32_t>(mg::ControllerButton::Start);
        env.m_Game.GetInput().Inject({mg::InputEvent::Type::ControllerButtonDown, {}, 0, start});
        env.Frames(1);
        env.m_Game.GetInput().Inject({mg::InputEvent::Type::ControllerButtonUp, {}, 0, start});
        env.Frames(1);
        Ok(shown);
    }

    // A pause must never lower the stored value: 0.53 x 100 in single precision is 52.99.
    Account& account = env.Data().GetAccount();
    for (int32_t n = 0; n <= 100; ++n) {
        account.m_nSensitivity = n;
        Ok("press btn_Pause");
        Ok("press btn_Resume");
        ASSERT_EQ(account.m_nSensitivity, n);
    }
}

TEST_F(HudBattle, AutoControlToggledWhilePausedWaitsForTheResume)
{
    Start("campaign:0");
    Ok("press btn_Pause");
    Ok("slider m_sldAutoSpeed 1");
    // The panel covers the toggle from fingers; a click that still reaches it must not restart time.
    TankHUD& hud = Hud();
    hud.m_tgAutoControl->SetIsOn(true);
    hud.OnPressAutoControl();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FALSE(Hud().m_bAutoControl);
    Ok("press btn_Resume");
    EXPECT_EQ(TimeScale(), 3.0f);
    EXPECT_TRUE(Hud().m_bAutoControl);

    // Out of the pause the toggle acts at once; the hide switch takes the toggle off the screen.
    Ok("press m_tgAutoControl");
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Hud().m_bAutoControl);
    Ok("press btn_Pause");
    Ok("press m_tgHideAutoControl");
    Ok("press btn_Resume");
    Ok("expect-hidden m_tgAutoControl");
}

TEST_F(HudBattle, EachAlarmSoundsOnceAtItsExactShare)
{
    Start("campaign:0");
    Tank& player = Player();
    const int nMax = player.MaxHP;
    ASSERT_EQ(nMax % 5, 0) << "the alarms' edges must be whole hit points for this fixture";
    const int nWarning = nMax * 2 / 5, nDanger = nMax / 5;
    Ok("damage player " + std::to_string(nMax - nWarning - 1));
    env.Frames(1);
    EXPECT_FALSE(Hud().m_bWarning);
    Ok("damage player 1");
    env.Frames(1);
    EXPECT_TRUE(Hud().m_bWarning);
    EXPECT_FALSE(Hud().m_bDanger);
    Ok("damage player " + std::to_string(nWarning - nDanger));
    env.Frames(1);
    EXPECT_TRUE(Hud().m_bDanger);

    // Repaired and hit again: neither sounds a second time.
    player.HP = nMax;
    env.Frames(2);
    Ok("damage player " + std::to_string(nMax - nDanger));
    env.Frames(2);
    EXPECT_EQ(Heard(SoundPaths::INGAME_WARNING), 1);
    EXPECT_EQ(Heard(SoundPaths::INGAME_DANGER), 1);
}

TEST_F(HudBattle, TheCannonsReloadShowsWhatIsLeftAsAShare)
{
    Start("campaign:0");
    Ok("expect-sprite m_sprWeaponIcon " + std::string(mg::sprite::IconCannon));
    Ok("expect-text m_lbWeaponCount 1");
    Ok("fire player");
    env.Frames(2);
    const std::string text = Hud().m_lbWeaponCount->Text();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '%');
    EXPECT_GE(std::stoi(text), 90);
}

TEST_F(HudBattle, AVideoThatFailsToLoadSaysSoForTwoSeconds)
{
    Start("campaign:0");
    Ok("ad failed");
    env.Frames(1);
    Ok("expect-text m_lbMessage " + env.Data().GetTextData().GetText(101, SystemLanguage::English).value());
    Seconds(1.9);
    Ok("expect-visible m_lbMessage");
    Seconds(0.2);
    Ok("expect-hidden m_lbMessage");
}

TEST_F(HudBattle, TheIdlePromptComesEveryFiveSecondsAndARogerTwoAfterEach)
{
    Start("campaign:0");
    env.Data().GetPlayData().m_fVoiceMove = 0;  // as the player's last touch leaves it
    const int nMoves = Heard(SoundPaths::VOICE_MOVE_OUT), nRogers = Rogers();
    Seconds(10.1);
    EXPECT_EQ(Heard(SoundPaths::VOICE_MOVE_OUT), nMoves + 2);
    EXPECT_EQ(Rogers(), nRogers + 1);  // the second one's is still two seconds off
    Seconds(2);
    EXPECT_EQ(Rogers(), nRogers + 2);
}

// The result of a lost campaign mission with gold 100 earned, the double drop on or off.
struct HudResult : HudBattle {
    void Lose(bool bDouble, int32_t nTankID = 1001)
    {
        env.Data().GetAccount().m_bADItemDrop2X = bDouble;
        env.Data().GetAccount().SetGold(1000);
        Start("campaign:0");
        env.Data().GetAccount().GetPlayer(0).SetID(nTankID);
        env.Data().GetPlayData().m_nGolds = 100;
        env.Data().GetPlayData().m_nScore = 777;
        Ok("damage player hp");
        Seconds(3.2);
        Ok("expect-visible m_objResult");
        env.m_Http.Take();
    }
    void Triple(bool bDouble);
};

TEST_F(HudResult, TheExitCreditsOnceAndLeavesAtNormalSpeed)
{
    Lose(true);
    Ok("expect-text m_lbGolds 100 (2X) : 200 Golds");
    Ok("expect-text m_lbDefaultReward Rewards (2X Reward)");
    Ok("expect-text m_lbTankTier Tier : 1");
    mg::Registry::Current().Get<mg::Time>().SetTimeScale(3);  // auto control's speed at the end
    Ok("press btn_Exit");
    EXPECT_FALSE(env.Do("press btn_Exit"));  // disabled: it works once
    EXPECT_EQ(env.Data().GetAccount().GetGold(), 1200);
    EXPECT_EQ(env.Data().GetAccount().GetHighScore(), 777);
    EXPECT_EQ(TimeScale(), 1.0f);
    Ok("until-scene Lobby 2");
    EXPECT_EQ(env.m_Http.Take(), (std::vector<std::string>{"updateinterADS.php"}));
}

// The video replaces the double drop's double: base x 6 with it, x 3 without; once, then reported.
void HudResult::Triple(bool bDouble)
{
    Lose(bDouble);
    Ok("press m_btnRewardADS3X");  // nothing loaded yet: the press only asks for a video
    Ok("ad loaded");
    Ok("press m_btnRewardADS3X");
    Ok("ad reward");
    Ok("ad close");
    env.Frames(1);
    Ok(bDouble ? "expect-text m_lbGolds 100 (2X) : 200 ( 3X ) : 600 Golds"
               : "expect-text m_lbGolds 100 ( 3X ) : 300 Golds");
    Ok("expect-disabled m_btnRewardADS3X");
    EXPECT_EQ(env.m_Http.Take(), (std::vector<std::string>{"updateADS.php?type=9"}));
    Ok("press btn_Exit");
    EXPECT_EQ(env.Data().GetAccount().GetGold(), bDouble ? 1600 : 1300);
    Ok("ad close");  // the interstitial loaded with the video; its close leaves
    Ok("until-scene Lobby 2");
}

TEST_F(HudResult, AWatchedVideoSixfoldsTheBaseWithTheDoubleDrop) { Triple(true); }
TEST_F(HudResult, AWatchedVideoTriplesTheBaseWithoutIt) { Triple(false); }

TEST_F(HudResult, ATankTheCatalogueLacksShowsNoNameAndNoPicture)
{
    Lose(false, 9999);
    Ok("expect-text m_lbTankName ");
    Ok("expect-hidden m_sprTankImage");
    Ok("press btn_Exit");
}

TEST_F(HudResult, ThePlayReportLeavesAsTheResultOpens)
{
    env.Data().GetAccount().m_bADItemDrop2X = false;
    Start("wave:1:2");
    env.Data().GetPlayData().m_nScore = 999;
    Ok("damage player hp");
    Seconds(3.2);
    EXPECT_EQ(env.m_Http.Take(), (std::vector<std::string>{"updatePlay.php"}));
    EXPECT_EQ(env.Data().GetAccount().m_nScore, 999);  // the day record
}

}  // namespace
}  // namespace battletest

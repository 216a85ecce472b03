// The advertisement unit on its own, against a fake lobby that records which rewards it was asked to
// grant: the shared steps around every kind, the interstitial's end and the failure notice, with the
// simulated service settled by the test.
#include "lobby/AdMobManager.h"
#include "lobby/LobbyAds.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyMessageBox.h"
#include "lobby/LobbyRandomBox.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWorkshop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Label.h"
#include "tests/lobby/LobbyAdsSupport.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

using lobbytest::LobbyTestEnv;

namespace {

// A lobby without menus: it only remembers the rewards it was told to grant.
class FakeLobby : public LobbyContext {
public:
    LOBBY_STATUS GetLobbyStatus() const override { return LOBBY_STATUS::e_TOPMENU; }
    void SetLobbyStatus(LOBBY_STATUS) override {}
    bool EnterMenu(LOBBY_STATUS) override { return false; }
    void OnPressTopMenuButton() override {}
    void OnPressSelectTankGarage() override {}
    void AnswerMessage(MESSAGE_TYPE) override {}
    void OnLanguageChanged() override {}
    // Appending keeps order and repeats, so a reward granted twice shows up as two entries.
    void GrantReward(ADS_REWARD eKind) override { m_Granted.push_back(eKind); }
    void HiredMercenaries() override {}
    LobbyWorkshop& Workshop() override { return m_Workshop; }
    LobbyMessageBox& MessageBox() override { return m_MessageBox; }
    LobbyAds& Ads() override { return m_Ads; }
    LobbyRandomBox& RandomBox() override { return m_RandomBox; }
    const LobbySounds& Sounds() const override { return m_Sounds; }
    void LoadTank(int32_t) override {}
    LobbyTankView* GetTankView() const override { return nullptr; }
    DateTime& StaminaUsedTime() override { return m_tStaminaUsedTime; }
    // Read from the registry at each call, so it follows the clock the test environment has
    // installed.
    float DeltaTime() const override { return mg::Registry::Current().Get<mg::Time>().DeltaTime(); }

    DateTime m_tStaminaUsedTime;

    std::vector<ADS_REWARD> m_Granted;
    LobbySounds m_Sounds;
    // The units receive *this while FakeLobby is still being built. Members are destroyed in
    // reverse order, so the message box and the list of grants outlive m_Ads.
    LobbyWorkshop m_Workshop{*this};
    LobbyMessageBox m_MessageBox{*this};
    LobbyAds m_Ads{*this};
    LobbyRandomBox m_RandomBox{*this};
};

// gtest builds a new fixture for each test. `env` stands first so that it is destroyed last: the
// ad unit in `lobby` unsubscribes from the video that env owns when it ends. `ads` must follow
// `lobby`, since it refers to one of its members.
struct LobbyAdsTest : ::testing::Test {
    LobbyTestEnv env;
    lobbytest::RecordingTransport server;
    lobbytest::CountingFiles files;
    FakeLobby lobby;
    LobbyAds& ads = lobby.m_Ads;

    void SetUp() override
    {
        // Requests and file operations now go to the recorders, which lets a test count reports
        // and saves.
        env.m_Registry.Set<mg::HttpTransport>(&server);
        env.m_Registry.Set<mg::FileLayer>(&files);
        env.m_Scenes.Register("Loading", [](mg::Scene&) { return true; });
        // A load stays pending until a frame runs. The frame below carries it out, so each test
        // begins with no load pending and in a scene other than Loading.
        env.m_Scenes.LoadScene("Elsewhere");
        env.Frame();
        env.m_Data.m_nGameState = GameState::LOBBY;
        ads.InitGoogleAddModADS();
    }

    // One frame of the service, then the unit's own frame.
    void Frame()
    {
        env.Frame();
        ads.Update();
    }

    // A video for eKind shown and played to its reward.
    void Watch(ADS_REWARD eKind)
    {
        // The video has to be loaded before the press, because a press without one only asks for
        // it and returns false. The reward must come before the close, as a close alone earns
        // nothing. A failing ASSERT here leaves Watch only, not the test that called it.
        env.m_Ads.ScriptLoaded();
        ASSERT_TRUE(ads.OnClickAddMobShowRewardVideo(eKind));
        ASSERT_TRUE(env.m_Ads.ScriptReward());
        ASSERT_TRUE(env.m_Ads.ScriptClose());
    }
};

}  // namespace

TEST_F(LobbyAdsTest, EveryKindGetsItsEffectThenOneSaveAndItsReport)
{
    // `eAfter` is the kind left in m_eADS_RewardType once the frame has dealt with the reward.
    struct Case {
        ADS_REWARD eKind;
        bool bGranted;
        std::vector<std::string> reports;
        int nSaves;
        ADS_REWARD eAfter;
    };
    // Gold, for example, must be granted once, saved once, reported as type=1 and then reset to
    // e_NONE. The kinds the lobby does not handle keep their value and cause no save or report.
    const std::vector<Case> cases{
        {ADS_REWARD::e_GOLD, true, {"updateADS.php?type=1"}, 1, ADS_REWARD::e_NONE},
        {ADS_REWARD::e_STAMINA, true, {"updateADS.php?type=3"}, 1, ADS_REWARD::e_NONE},
        {ADS_REWARD::e_MERCENARY, true, {"updateADS.php?type=7"}, 1, ADS_REWARD::e_NONE},
        {ADS_REWARD::e_REFUEL, true, {"updateADS.php?type=8"}, 1, ADS_REWARD::e_NONE},
        // The battle starts: no save, no report, and the kind stays.
        {ADS_REWARD::e_DROPRATE_2X, true, {}, 0, ADS_REWARD::e_DROPRATE_2X},
        // No lobby video was shown (the battle's own, say): nothing at all.
        {ADS_REWARD::e_NONE, false, {}, 0, ADS_REWARD::e_NONE},
        {ADS_REWARD::e_REWARD_3X, false, {}, 0, ADS_REWARD::e_REWARD_3X},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.eKind));
        // All cases share one lobby, so the grants and requests of the previous case are dropped
        // and the saves are measured as a difference.
        lobby.m_Granted.clear();
        server.Take();
        const int nSaves = files.Saves();
        Watch(c.eKind);
        // The reward event only leaves a note; the grant itself happens in the unit's next Update.
        EXPECT_TRUE(lobby.m_Granted.empty()) << "nothing before the frame";
        Frame();
        EXPECT_EQ(lobby.m_Granted, c.bGranted ? std::vector<ADS_REWARD>{c.eKind} : std::vector<ADS_REWARD>{});
        EXPECT_EQ(files.Saves() - nSaves, c.nSaves);
        EXPECT_EQ(server.Take(), c.reports);
        EXPECT_EQ(ads.m_eADS_RewardType, c.eAfter);
        // The second frame matters most for e_DROPRATE_2X: its kind stays set, so the kind by
        // itself must not lead to another grant.
        Frame();
        EXPECT_EQ(lobby.m_Granted.size(), c.bGranted ? 1u : 0u) << "granted once";
    }
}

TEST_F(LobbyAdsTest, AVideoClosedEarlyGrantsNothingAndALaterRewardTakesTheLatestKind)
{
    env.m_Ads.ScriptLoaded();
    ASSERT_TRUE(ads.OnClickAddMobShowRewardVideo(ADS_REWARD::e_GOLD));
    ASSERT_TRUE(env.m_Ads.ScriptClose());
    Frame();
    EXPECT_TRUE(lobby.m_Granted.empty());
    EXPECT_TRUE(server.Take().empty());
    // The kind outlives the closed video, but without a reward event it grants nothing.
    EXPECT_EQ(ads.m_eADS_RewardType, ADS_REWARD::e_GOLD);
    // The close asked for the next video at once.
    EXPECT_EQ(env.m_Ads.RewardBasedVideo().State(), mg::AdState::Loading);

    // The new press overwrites the leftover e_GOLD, so the one reward is granted as e_CASH.
    Watch(ADS_REWARD::e_CASH);
    Frame();
    EXPECT_EQ(lobby.m_Granted, std::vector<ADS_REWARD>{ADS_REWARD::e_CASH});
}

TEST_F(LobbyAdsTest, PressesBeforeAnyVideoLoadedOnlyAskForOne)
{
    // A refused press does not record its kind, which is why m_eADS_RewardType is still e_NONE
    // below.
    EXPECT_FALSE(ads.OnClickAddMobShowRewardVideo(ADS_REWARD::e_GOLD));
    EXPECT_FALSE(ads.OnClickAddMobShowRewardVideo(ADS_REWARD::e_GOLD));
    EXPECT_EQ(env.m_Ads.RewardBasedVideo().State(), mg::AdState::Loading);
    EXPECT_EQ(ads.m_eADS_RewardType, ADS_REWARD::e_NONE);
    Frame();
    EXPECT_TRUE(lobby.m_Granted.empty());
    EXPECT_TRUE(server.Take().empty());

    // A failed load is told in the next frame, once.
    env.m_Ads.ScriptFailed();
    // The failure event does not open the box itself; Update does that in the next frame.
    EXPECT_FALSE(lobby.m_MessageBox.IsOpen());
    Frame();
    EXPECT_EQ(ads.m_strADSMessage, GetLobbyText(101));
    EXPECT_EQ(lobby.m_MessageBox.m_strMessage, GetLobbyText(101));
    // The cleared flag is what keeps later frames from showing the notice again.
    EXPECT_FALSE(ads.m_bADSMessage);
}

TEST_F(LobbyAdsTest, WithNoInterstitialReadyTheNextFrameLoadsLoadingAndReportsIt)
{
    ads.OnShowAdMobInterstitialAd();  // the first one is still loading
    EXPECT_FALSE(env.m_Scenes.HasPendingLoad());
    server.Take();
    // With no interstitial to wait for, the step counts as ended at once, and a single Update both
    // asks for the scene and sends the report.
    ads.Update();
    EXPECT_TRUE(env.m_Scenes.HasPendingLoad());
    EXPECT_EQ(server.Take(), std::vector<std::string>{"updateinterADS.php"});
    // The scene changes only in the service's frame; until then the load is just pending.
    env.Frame();
    EXPECT_EQ(env.m_Scenes.ActiveScene()->Name(), "Loading");
}

TEST_F(LobbyAdsTest, AShownInterstitialEndsItsStepWhenClosedAndIsReplaced)
{
    env.m_Ads.ScriptLoaded();
    // A weak_ptr takes no share in the ad. The lock() calls after the close therefore work only as
    // long as something other than the unit's own member still holds the old ad.
    std::weak_ptr<mg::Interstitial> first = ads.m_admob_interstitialAd;
    ads.OnShowAdMobInterstitialAd();
    ASSERT_TRUE(first.lock()->IsShowing());
    Frame();
    EXPECT_FALSE(env.m_Scenes.HasPendingLoad()) << "not while it is on screen";
    ASSERT_TRUE(env.m_Ads.ScriptClose());
    // Closing replaces the ad immediately, while the scene load waits for the next Update.
    EXPECT_NE(ads.m_admob_interstitialAd, first.lock());
    EXPECT_TRUE(first.lock()->Destroyed());
    server.Take();
    ads.Update();
    EXPECT_TRUE(env.m_Scenes.HasPendingLoad());
    EXPECT_EQ(server.Take(), std::vector<std::string>{"updateinterADS.php"});
}

TEST_F(LobbyAdsTest, AReplacedInterstitialNoLongerEndsTheStep)
{
    // Both the old and the new one are asked for; closing the old one must not end the new one's step.
    env.m_Ads.ScriptLoaded();
    // This shared_ptr keeps the old ad alive after the unit has let go of it, so that it can be
    // shown once more below.
    std::shared_ptr<mg::Interstitial> old = ads.m_admob_interstitialAd;
    ads.RequestAdMobInterstitialAd();
    EXPECT_TRUE(old->Destroyed());
    env.m_Ads.ScriptLoaded();
    ads.m_admob_interstitialAd->Show();
    ASSERT_TRUE(env.m_Ads.ScriptClose());
    // The new ad's close sets the flag. It is then put back to false by hand, so that an event
    // from the old ad would be seen setting it again.
    EXPECT_TRUE(ads.m_bAdMobinterstitial);
    ads.SetAdMobinterstitial(false);
    old->Show();  // destroyed: stays idle, tells nobody
    EXPECT_FALSE(old->IsShowing());
    EXPECT_FALSE(ads.m_bAdMobinterstitial);
}

TEST_F(LobbyAdsTest, TheLobbysEndUnsubscribesFromTheSharedVideo)
{
    // Held by pointer so that this lobby can end in the middle of the test while the shared video
    // lives on. Two units listen to that video until the reset.
    auto gone = std::make_unique<FakeLobby>();
    gone->m_Ads.InitGoogleAddModADS();
    gone.reset();
    // The surviving unit still hears the video; the one that ended is never called.
    Watch(ADS_REWARD::e_GOLD);
    Frame();
    // Exactly one grant, in the surviving lobby. A subscription left behind by the other would
    // make the video call into a destroyed object.
    EXPECT_EQ(lobby.m_Granted, std::vector<ADS_REWARD>{ADS_REWARD::e_GOLD});
}

TEST(AdMobManager, LogsEveryEventOfItsVideoAndGrantsNothing)
{
    LobbyTestEnv env;
    std::vector<std::string> lines;
    // Each line is copied into a string, because the view need not stay valid after the sink
    // returns.
    mg::ScopedLogSink sink([&](mg::LogLevel, std::string_view line) { lines.emplace_back(line); });
    mg::Scene scene("Manager");
    mg::GameObject& object = scene.CreateObject("AdMobManager");
    mg::Label& label = object.AddComponent<mg::Label>();
    AdMobManager& manager = object.AddComponent<AdMobManager>();
    // Set before RunStart, which writes "Start" into this label.
    manager.m_lbTest = &label;
    EXPECT_EQ(manager.m_strRewardId, "mossgrove-manager-reward");
    scene.RunStart();
    EXPECT_EQ(label.Text(), "Start");

    manager.ShowRewardVideo();  // not loaded yet: asks
    env.m_Ads.ScriptFailed();
    // After the failure this press asks again, which gives ScriptLoaded a request to answer. Only
    // the third press finds a loaded video and shows it.
    manager.ShowRewardVideo();
    env.m_Ads.ScriptLoaded();
    manager.ShowRewardVideo();
    env.m_Ads.ScriptReward();
    env.m_Ads.ScriptClose();
    EXPECT_EQ(env.m_Ads.RewardBasedVideo().State(), mg::AdState::Loading) << "the close asks for the next";
    // Destroy together with the end of the frame brings out the final "OnDestroy()" line.
    scene.Destroy(object);
    scene.RunEndOfFrame();
    // Three presses give a single Opened and Started pair, because the first two only requested a
    // video.
    const std::vector<std::string> expected{
        "Start",
        "HandleRewardBasedVideoFailedToLoad event received with message: No fill",
        "HandleRewardBasedVideoLoaded event received",
        "HandleRewardBasedVideoOpened event received",
        "HandleRewardBasedVideoStarted event received",
        "HandleRewardBasedVideoRewarded event received for 1 reward",
        "HandleRewardBasedVideoClosed event received",
        "OnDestroy()",
    };
    std::vector<std::string> got;
    // Other parts of the engine may log to the same sink, so only lines with the manager's
    // prefixes are kept. The comparison then checks their order and that none is repeated.
    for (const std::string& line : lines)
        if (line.starts_with("Start") || line.starts_with("Handle") || line.starts_with("OnDestroy"))
            got.push_back(line);
    EXPECT_EQ(got, expected);
}

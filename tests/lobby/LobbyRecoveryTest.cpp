// The stamina and free-reward clocks as the player meets them: the lobby on a fixed game-time clock,
// the simulated videos settled by automation, the server requests and the saves recorded.
#include "lobby/LobbyAds.h"
#include "lobby/LobbyRecovery.h"
#include "platform/ui/Sprite.h"
#include "tests/lobby/LobbyAdsSupport.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

#include <functional>

using lobbytest::LobbyTestEnv;

namespace {

struct Recovery {
    LobbyTestEnv env;
    lobbytest::RecordingTransport server;
    lobbytest::CountingFiles files;

    // The lobby on the live account as `setup` leaves it; the requests and saves of the start are dropped.
    explicit Recovery(const std::function<void(Account&)>& setup)
    {
        env.m_Registry.Set<mg::HttpTransport>(&server);
        env.m_Registry.Set<mg::FileLayer>(&files);
        Account& a = env.GetAccount();
        // Every free clock just taken, unless the test says otherwise; today's rank record already
        // started, so the start's only saves are the clocks'.
        a.m_tAddGoldTime = a.m_tAddCashTime = a.m_tRandomBoxTime = a.m_tRandomPiecesTime = a.m_tRandomMercenaryTime =
            a.m_tStaminaUsedTime = a.m_tRankTime = DateTime::Now();
        setup(a);
        env.StartLobby();
        server.Take();
        nStartSaves = files.Saves();
    }

    LobbyRecovery& Clocks() { return env.Menu<LobbyRecovery>(); }
    int Saves() const { return files.Saves() - nStartSaves; }
    void Do(std::string_view line) { ASSERT_TRUE(env.Do(line)) << line << ": " << env.Error(); }
    float Alpha(std::string_view name) { return env.Object(name).GetComponent<mg::Sprite>()->Alpha(); }

    int nStartSaves = 0;
};

DateTime Ago(double fSeconds) { return DateTime::Now().AddSeconds(-fSeconds); }

}  // namespace

TEST(LobbyRecovery, StaminaComesBackByWholeHoursAndStopsAtTheMaximum)
{
    struct Case {
        const char* strWhat;
        int32_t nStamina, nMax;
        std::function<DateTime()> tStamp;
        int32_t nExpected;
        int64_t nStampHours;  // how far the stamp moved
        int nSaves;
        const char* strCountdown;  // the text while counting, when one is kept
    };
    const std::vector<Case> cases{
        {"2h10m, 3 of 5", 3, 5, [] { return Ago(2 * 3600 + 600); }, 5, 2, 1, nullptr},
        {"30 hours, 4 of 5", 4, 5, [] { return Ago(30 * 3600); }, 5, 30, 1, nullptr},
        {"59m55s", 2, 5, [] { return Ago(3595); }, 2, 0, 0, "Next Recover 0:5"},
        {"1h30m keeps the half hour", 1, 5, [] { return Ago(5400); }, 2, 1, 1, "Next Recover 30:0"},
        // A zero stamp is 63 billion seconds old: every point comes back, nothing wraps.
        {"zero stamp", 0, 5, [] { return DateTime(); }, 5, -1, 1, nullptr},
        // A clock set back: counting on, nothing early.
        {"a day ahead", 1, 5, [] { return DateTime::Now().AddSeconds(86400.5); }, 1, 0, 0, "Next Recover 1500:0"},
        {"no maximum", -1, 0, [] { return Ago(7200); }, -1, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strWhat);
        DateTime tStamp;
        Recovery r([&](Account& a) {
            a.m_nStamina = c.nStamina;
            a.m_nMaxStamina = c.nMax;
            a.m_tStaminaUsedTime = tStamp = c.tStamp();
        });
        const Account& a = r.env.GetAccount();
        EXPECT_EQ(a.m_nStamina, c.nExpected);
        if (c.nStampHours > 0) {
            EXPECT_EQ(a.m_tStaminaUsedTime.Ticks(), tStamp.AddSeconds(c.nStampHours * 3600.0).Ticks());
        }
        if (c.nStampHours >= 0) {
            EXPECT_EQ(r.env.Lobby().m_tStaminaUsedTime, a.m_tStaminaUsedTime);
        }
        // The new account's first save, then the recovery's.
        EXPECT_EQ(r.nStartSaves, 1 + c.nSaves);
        if (c.strCountdown) {
            r.env.Frame();  // a recovering frame keeps no countdown; the next one does
            EXPECT_EQ(r.Clocks().m_strStaminaRecoverTime, c.strCountdown);
        }
        if (c.nMax <= 0) {
            EXPECT_EQ(r.Clocks().m_nStaminaRecoverTime, 0) << "nothing measured";
        }
    }
}

TEST(LobbyRecovery, AnIdleLobbySavesOnlyWhenStaminaGrows)
{
    Recovery r([](Account& a) {
        a.m_nStamina = 3;
        a.m_tStaminaUsedTime = Ago(3598);
    });
    r.env.Seconds(1);
    EXPECT_EQ(r.Saves(), 0);
    r.env.Seconds(1.5f);
    EXPECT_EQ(r.env.GetAccount().m_nStamina, 4);
    EXPECT_EQ(r.Saves(), 1);
    EXPECT_EQ(r.env.ReadSave().m_nStamina, 4);
    r.env.Seconds(5);
    EXPECT_EQ(r.Saves(), 1);
    EXPECT_TRUE(r.server.Take().empty());
}

TEST(LobbyRecovery, FreeGoldAndCashCountDownThenPayOutThroughAVideo)
{
    struct Case {
        const char* strButton;
        const char* strBadge;
        const char* strCountdown;
        std::string strMoneyReport;
        std::string strAdsReport;
        std::function<int32_t(const Account&)> Amount;
        int32_t nGain;
    };
    const std::vector<Case> cases{
        {"btn_AddGold", "m_lbFreeGoldCharge", "m_lbAddGold_Time", "updateMoney.php?type=0&money=500",
         "updateADS.php?type=1", [](const Account& a) { return a.GetGold(); }, 500},
        {"btn_AddCash", "m_lbFreeCashCharge", "m_lbAddCash_Time", "updateMoney.php?type=2&money=50",
         "updateADS.php?type=2", [](const Account& a) { return a.GetFreeCash(); }, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strButton);
        Recovery r([](Account& a) { a.m_tAddGoldTime = a.m_tAddCashTime = Ago(1); });
        EXPECT_FALSE(r.env.Shown(c.strBadge));
        // Counting: a press shows the countdown, which hides itself after 3 seconds.
        r.Do(std::string("press ") + c.strButton);
        r.env.Frame();
        EXPECT_EQ(r.env.Text(c.strCountdown), "Next Watch 0:2");
        r.env.Seconds(2.5f);
        EXPECT_TRUE(r.env.Shown(c.strBadge));
        EXPECT_FALSE(r.env.Shown(c.strCountdown));

        // Ready: with no video loaded yet the press asks for one and the badge stays.
        r.Do(std::string("press ") + c.strButton);
        EXPECT_TRUE(r.env.Shown(c.strBadge));
        r.Do("ad loaded");
        r.Do(std::string("press ") + c.strButton);
        EXPECT_FALSE(r.env.Shown(c.strBadge));
        const int32_t nBefore = c.Amount(r.env.GetAccount());
        r.Do("ad reward");
        r.Do("ad close");
        r.env.Frame();
        EXPECT_EQ(c.Amount(r.env.GetAccount()), nBefore + c.nGain);
        EXPECT_EQ(r.server.Take(), (std::vector<std::string>{c.strMoneyReport, c.strAdsReport}));
        EXPECT_EQ(r.Saves(), 1);
        EXPECT_EQ(c.Amount(r.env.ReadSave()), nBefore + c.nGain);

        // The clock restarted: the countdown is up, 0:2 a second later, the badge back at 3 seconds.
        EXPECT_TRUE(r.env.Shown(c.strCountdown));
        r.env.Seconds(1);
        EXPECT_EQ(r.env.Text(c.strCountdown), "Next Watch 0:2");
        r.env.Seconds(2.1f);
        EXPECT_TRUE(r.env.Shown(c.strBadge));
        EXPECT_FALSE(r.env.Shown(c.strCountdown));

        // A second grant's countdown stays up as long as the first one's did.
        r.Do("ad loaded");
        r.Do(std::string("press ") + c.strButton);
        r.Do("ad reward");
        r.Do("ad close");
        r.env.Seconds(0.5f);
        EXPECT_TRUE(r.env.Shown(c.strCountdown));
    }
}

TEST(LobbyRecovery, TheStaminaGaugeShowsItsCountdownAndOffersAVideoAtZero)
{
    {
        Recovery r([](Account&) {});
        r.Do("hold m_sprStamina");
        EXPECT_EQ(r.env.Text("m_lbStaminaRecoverTime"), "Fuel is full");
        EXPECT_NE(r.env.m_Ads.RewardBasedVideo().State(), mg::AdState::Showing);
        r.Do("release m_sprStamina");
        EXPECT_FALSE(r.env.Shown("m_lbStaminaRecoverTime"));
    }
    Recovery r([](Account& a) {
        a.m_nStamina = 0;
        a.m_tStaminaUsedTime = Ago(1805);
    });
    EXPECT_TRUE(r.env.Shown("m_lbFreeStatminaCharge"));
    r.Do("ad loaded");
    r.Do("hold m_sprStamina");
    EXPECT_EQ(r.env.Text("m_lbStaminaRecoverTime"), "Next Recover 29:55");
    EXPECT_EQ(r.env.Lobby().Ads().m_eADS_RewardType, ADS_REWARD::e_STAMINA);
    r.Do("ad reward");
    r.Do("ad close");
    r.Do("release m_sprStamina");
    const DateTime tStamp = r.env.GetAccount().m_tStaminaUsedTime;
    r.env.Frames(2);
    EXPECT_EQ(r.env.GetAccount().m_nStamina, 1);
    EXPECT_EQ(r.env.GetAccount().m_tStaminaUsedTime, tStamp) << "a given point is not a recovered one";
    EXPECT_FALSE(r.env.Shown("m_lbFreeStatminaCharge"));
    EXPECT_EQ(r.server.Take(), std::vector<std::string>{"updateADS.php?type=3"});

    // Shown again after an early release, the countdown hides when its shown time reaches 3 seconds.
    r.Do("hold m_sprStamina");
    r.env.Seconds(2);
    r.Do("release m_sprStamina");
    r.Do("hold m_sprStamina");
    r.env.Seconds(0.9f);
    EXPECT_TRUE(r.env.Shown("m_lbStaminaRecoverTime"));
    r.env.Seconds(0.2f);
    EXPECT_FALSE(r.env.Shown("m_lbStaminaRecoverTime"));
}

TEST(LobbyRecovery, ReadyBoxesOpenTheirVideoButtonsAndPulseTheirNotices)
{
    Recovery r([](Account& a) {
        a.m_tRandomBoxTime = Ago(60);
        a.m_nPieceBoxView = 2;
        a.m_nEmployBoxView = 1;
    });
    // Counting: the countdown with the views counted, the video buttons off, the notices hidden.
    EXPECT_EQ(r.env.Text("m_lbRandomPieces_Time"), "Next Watch 0:3(2/3)");
    EXPECT_EQ(r.env.Text("m_lbRandomEmploy_Time"), "Next Watch 0:3(1/2)");
    EXPECT_FALSE(r.env.Enabled("ib_BuyPiecesBox_AD"));
    EXPECT_FALSE(r.env.Object("m_sprRadomPiecesNotify_Title").ActiveSelf());
    // The item box was ready at once.
    EXPECT_EQ(r.env.Text("m_lbRandomBox_Time"), "Free");
    EXPECT_TRUE(r.env.Enabled("ib_BuyRandomBox_AD"));
    for (const char* notice : {"m_sprRadomBoxNotify_Title", "m_sprRadomBoxNotify_Sub", "m_sprRadomBoxNotify_Button"})
        EXPECT_TRUE(r.env.Object(notice).ActiveSelf()) << notice;
    for (int i = 0; i < 240 && !r.env.Enabled("ib_BuyPiecesBox_AD"); ++i)
        r.env.Frame();
    EXPECT_EQ(r.env.Text("m_lbRandomPieces_Time"), "Free (2/3)");
    EXPECT_EQ(r.env.Text("m_lbRandomEmploy_Time"), "Free (1/2)");
    EXPECT_TRUE(r.env.Enabled("ib_BuyEmployBox_AD"));

    // The piece box's notices fade out together in half a second, then in again.
    r.env.Frames(15);
    EXPECT_NEAR(r.Alpha("m_sprRadomPiecesNotify_Title"), 0.5f, 1e-4f);
    EXPECT_NEAR(r.Alpha("m_sprRadomPiecesNotify_Button"), 0.5f, 1e-4f);
    // Hidden mid-pulse, a group keeps its opacity and its way.
    r.env.Object("m_sprRadomPiecesNotify_Title").SetActive(false);
    r.env.Seconds(1);
    EXPECT_NEAR(r.Alpha("m_sprRadomPiecesNotify_Sub"), 0.5f, 1e-4f);
    r.env.Object("m_sprRadomPiecesNotify_Title").SetActive(true);
    r.env.Frames(16);
    EXPECT_TRUE(r.Clocks().m_bRandomPiecesNotifyBlink) << "turned to fade in";
    EXPECT_LT(r.Alpha("m_sprRadomPiecesNotify_Title"), 0.05f);
    r.env.Frames(20);
    EXPECT_GT(r.Alpha("m_sprRadomPiecesNotify_Sub"), 0.6f);

    // A box's video restarts its clock: the button off, the notices hidden, the view reported.
    r.Do("ad loaded");
    r.Do("press m_menuTop/btn_StoreButton");
    r.Do("press ib_BuyRandomBox_AD");
    r.Do("ad reward");
    r.Do("ad close");
    r.env.Frame();
    EXPECT_FALSE(r.env.Enabled("ib_BuyRandomBox_AD"));
    EXPECT_FALSE(r.env.Object("m_sprRadomBoxNotify_Sub").ActiveSelf());
    EXPECT_EQ(r.env.GetAccount().m_tRandomBoxTime, r.Clocks().m_tRandomBoxTime);
    EXPECT_EQ(r.server.Take(), std::vector<std::string>{"updateADS.php?type=5"});
    r.env.Frame();
    EXPECT_EQ(r.env.Text("m_lbRandomBox_Time"), "Next Watch 0:3");
}

TEST(LobbyRecovery, CountdownsReadMinutesAndSecondsWithoutLeadingZeros)
{
    EXPECT_EQ(LobbyRecovery::GetCountdownText(3545), "59:5");
    EXPECT_EQ(LobbyRecovery::GetCountdownText(2), "0:2");
    EXPECT_EQ(LobbyRecovery::GetCountdownText(3600), "60:0");
    // Stamps the save can hold, from the first tick to the last, measure without overflow.
    const DateTime tFirst, tLast(DateTime::MAX_TICKS, DateTimeKind::Local);
    EXPECT_EQ(LobbyRecovery::WholeSecondsSince(tLast, tFirst), DateTime::MAX_TICKS / DateTime::TICKS_PER_SECOND);
    EXPECT_EQ(LobbyRecovery::WholeSecondsSince(tFirst, tLast), -(DateTime::MAX_TICKS / DateTime::TICKS_PER_SECOND));
}

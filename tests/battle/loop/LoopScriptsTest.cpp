// Battles as a player plays them: title, lobby, battle, result and back to the lobby, on saves
// written with mossgrove-save and a local mossgrove-server. What reached the save (the frontier, the
// rewards with their multipliers, once; the day record and the high score) and which reports reached
// the server (the play, the video, the interstitial sent as the battle ends).
#include "tests/lobby/GameScripts.h"

#include <ctime>
#include <sstream>

namespace {

using Json = nlohmann::json;
using mg::server::LedgerKind;

struct LoopScripts : lobbytest::GameScripts {
    static constexpr int32_t kGold = 5000, kFreeCash = 300;

    // Three stamina spent at noon today (so none comes back during a run), the frontier at mission 3.
    void Save(bool bDoubleDrop)
    {
        MakeSave([bDoubleDrop](Json& a) {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            a["m_tStaminaUsedTime"] = Stamp({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 12, 0, 0});
            a["m_nStamina"] = 3;
            a["m_nDay"] = 3;
            a["m_bADItemDrop2X"] = bDoubleDrop;
            a["m_strGold"] = Amount(kGold);
            a["m_strFreeCash"] = Amount(kFreeCash);
            a["m_nScore"] = 0;
            a["m_nWave"] = 1;
        });
    }
    // The play's numbers as the result left them (after its multipliers), from the run's battle line.
    static Json Play(const mgtest::ProcessResult& run)
    {
        std::istringstream lines(run.m_strOut);
        Json last;
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("{\"battle\""))
                last = Json::parse(line)["battle"];
        EXPECT_FALSE(last.is_null()) << run.m_strErr;
        return last.is_null() ? Json::object() : last["play"];
    }
    mgtest::ProcessResult Play(const std::string& script)
    {
        auto run = Run(script);
        EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
        return run;
    }
    size_t Count(LedgerKind eKind) { return Reports(eKind).size(); }
};

TEST_F(LoopScripts, AWonFrontierMissionMovesOnAndItsTripledRewardIsPaidOnce)
{
    Save(false);
    const auto run = Play("campaign_win.txt");
    const Json play = Play(run);
    const Account account = Saved();
    EXPECT_EQ(account.m_nDay, 4);
    ASSERT_GT(play.value("m_nGolds", 0), 0);
    EXPECT_EQ(play["m_nGolds"].get<int>() % 3, 0);  // base x 3
    EXPECT_EQ(account.GetGold(), kGold + play["m_nGolds"].get<int>());
    EXPECT_EQ(account.GetFreeCash(), kFreeCash + play["m_nGems"].get<int>());
    EXPECT_EQ(account.GetHighScore(), play["m_nScore"].get<int>());
    EXPECT_EQ(Count(LedgerKind::Play), 1u);
    EXPECT_EQ(Reports(LedgerKind::Ad), (std::vector<lobbytest::Report>{{9, 0}}));
    // The lobby's start reports its interstitial too; the second is the battle's, sent as it ends.
    EXPECT_EQ(Count(LedgerKind::InterstitialAd), 2u) << server.Log();
}

TEST_F(LoopScripts, ALostMissionPaysGoldButNoCashAndKeepsTheFrontier)
{
    Save(false);
    const Json play = Play(Play("campaign_loss.txt"));
    const Account account = Saved();
    EXPECT_EQ(account.m_nDay, 3);
    EXPECT_EQ(play["m_nGems"], 0);
    EXPECT_EQ(account.GetFreeCash(), kFreeCash);
    EXPECT_EQ(account.GetGold(), kGold + play["m_nGolds"].get<int>());
    EXPECT_EQ(Count(LedgerKind::Play), 1u);
    EXPECT_EQ(Count(LedgerKind::InterstitialAd), 2u);
}

TEST_F(LoopScripts, AWaveBattleDoublesItsRewardAndKeepsTheDaysRecord)
{
    Save(true);
    const Json play = Play(Play("wave_double.txt"));
    const Account account = Saved();
    EXPECT_EQ(play["m_nWave"], 2);
    EXPECT_EQ(account.m_nWave, 2);
    EXPECT_EQ(account.m_nScore, play["m_nScore"]);
    EXPECT_EQ(account.m_nKills, 2);                 // the first wave's two
    EXPECT_EQ(play["m_nGolds"].get<int>() % 2, 0);  // base x 2
    EXPECT_EQ(account.GetGold(), kGold + play["m_nGolds"].get<int>());
    EXPECT_EQ(account.m_nDay, 3);
    EXPECT_EQ(account.m_nSensitivity, 50);  // a pause and its resume keep it
}

TEST_F(LoopScripts, LeavingFromThePauseCreditsNothing)
{
    Save(false);
    Play("pause_lobby.txt");
    const Account account = Saved();
    EXPECT_EQ(account.GetGold(), kGold);
    EXPECT_EQ(account.GetFreeCash(), kFreeCash);
    EXPECT_EQ(account.m_nDay, 3);
    EXPECT_EQ(Count(LedgerKind::Play), 0u);
    EXPECT_EQ(Count(LedgerKind::InterstitialAd), 2u);
}

}  // namespace

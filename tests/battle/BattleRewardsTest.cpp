// The result screen's arithmetic: the hit rate, the reward lines, the frontier, the day record and the
// exit's credit, with the amounts at their ceilings.
#include "battle/BattleRewards.h"
#include "core/Account.h"
#include "core/Constants.h"
#include "core/PlayData.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

TEST(BattleRewards, HitRateIsWholeHitsInAHundredShots)
{
    struct Case {
        int32_t nHit, nShoot, nRate;
    };
    // 21 of 5 in single precision reads 419; 0 shots count as one; a long battle does not wrap.
    for (const Case& c : {Case{21, 5, 420}, Case{1, 3, 33}, Case{2, 3, 66}, Case{0, 0, 0}, Case{3, 0, 300},
                          Case{kMaxInt, kMaxInt, 100}, Case{kMaxInt, 1, kMaxInt}})
        EXPECT_EQ(BattleRewards::HitRate(c.nHit, c.nShoot), c.nRate) << c.nHit << "/" << c.nShoot;
    EXPECT_EQ(BattleRewards::HitsText(21, 5), "21/5 (420%)");
    EXPECT_EQ(BattleRewards::HitsText(0, 0), "0/0 (0%)");
}

TEST(BattleRewards, TheTripleReplacesTheDoubleRatherThanStacking)
{
    EXPECT_EQ(BattleRewards::OpenedLine(120, false), "120");
    EXPECT_EQ(BattleRewards::OpenedLine(120, true), "120 (2X) : 240");
    EXPECT_EQ(BattleRewards::TripledLine(120, false), "120 ( 3X ) : 360");
    EXPECT_EQ(BattleRewards::TripledLine(120, true), "120 (2X) : 240 ( 3X ) : 720");
    EXPECT_EQ(BattleRewards::Times(120, BattleRewards::TripleFactor(true)), 720);
    EXPECT_EQ(BattleRewards::Times(120, BattleRewards::TripleFactor(false)), 360);
    // A base near the top is held there, not wrapped into a debt.
    EXPECT_EQ(BattleRewards::Times(kMaxInt / 2, 6), kMaxInt);
    EXPECT_EQ(BattleRewards::OpenedLine(kMaxInt, true), std::to_string(kMaxInt) + " (2X) : " + std::to_string(kMaxInt));
}

TEST(BattleRewards, OnlyTheFrontierMissionMovesTheFrontierAndNeverPastTheLast)
{
    struct Case {
        int32_t nDay, nStage, nAfter;
    };
    for (const Case& c : {Case{5, 5, 6}, Case{5, 3, 5}, Case{79, 79, 80}, Case{80, 80, 80}, Case{0, 0, 1}}) {
        Account account;
        account.m_nDay = c.nDay;
        BattleRewards::AdvanceFrontier(account, c.nStage);
        EXPECT_EQ(account.m_nDay, c.nAfter) << c.nDay << " after mission " << c.nStage;
    }
}

TEST(BattleRewards, TheDayRecordKeepsEachBestAndTiesTakeTheBattles)
{
    Account account;
    account.m_nScore = 500;
    account.m_nWave = 4;
    account.m_nKills = 9;
    account.m_nTime = 100;
    PlayData play;
    play.m_nScore = 700;  // better
    play.m_nWave = 3;     // worse
    play.m_nKills = 9;    // tied
    play.m_nTime = 99;    // worse
    BattleRewards::KeepDayRecord(account, play);
    EXPECT_EQ(account.m_nScore, 700);
    EXPECT_EQ(account.m_nWave, 4);
    EXPECT_EQ(account.m_nKills, 9);
    EXPECT_EQ(account.m_nTime, 100);
}

TEST(BattleRewards, TheCreditStopsAtTheAccountsCeilings)
{
    Account account;
    account.SetGold(Contents::MAX_GOLD - 10);
    account.SetFreeCash(Contents::MAX_FREECASH);
    account.SetHighScore(kMaxInt);
    PlayData play;
    play.m_nGolds = kMaxInt;
    play.m_nGems = 50;
    play.m_nScore = kMaxInt;
    BattleRewards::Credit(account, play);
    EXPECT_EQ(account.GetGold(), Contents::MAX_GOLD);
    EXPECT_EQ(account.GetFreeCash(), Contents::MAX_FREECASH);
    EXPECT_EQ(account.GetHighScore(), kMaxInt);

    // A lower score leaves the high score; a higher one replaces it.
    Account fresh;
    fresh.SetHighScore(300);
    play = PlayData{};
    play.m_nScore = 200;
    BattleRewards::Credit(fresh, play);
    EXPECT_EQ(fresh.GetHighScore(), 300);
    play.m_nScore = 301;
    BattleRewards::Credit(fresh, play);
    EXPECT_EQ(fresh.GetHighScore(), 301);
}

}  // namespace

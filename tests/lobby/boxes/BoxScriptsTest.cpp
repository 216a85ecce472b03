// The random boxes and the attendance board as a player meets them: the game program, headless, with
// a fixed seed, driven by a script through the widgets' names, on a save written with mossgrove-save,
// reporting to a local mossgrove-server.
#include "core/DateTime.h"
#include "tests/lobby/GameScripts.h"

using lobbytest::Report;
using mg::server::LedgerKind;
using nlohmann::json;

namespace {

struct BoxScripts : lobbytest::GameScripts {
    BoxScripts() { strDevice = "boxes-device"; }
};

}  // namespace

TEST_F(BoxScripts, EachBoxByGoldAndGemsIsCreditedAndSavedAtOnce)
{
    MakeSave([](json& a) {
        a["m_strGold"] = Amount(125400);
        a["m_strCash"] = Amount(5000);
    });
    // The script ends right after the last purchase: the game stops with no later save.
    RUN_SCRIPT("boxes.txt");
    const Account a = Saved();
    EXPECT_EQ(a.GetGold(), 125400 - 1000 - 10000 - 3000);
    EXPECT_EQ(a.GetCash(), 5000 - 100 - 1000 - 300);
    EXPECT_EQ(a.GetItemInventory().GetCount(3), 1);  // the repair kit
    EXPECT_EQ(a.GetPlayer(6).GetPiece(), 5 + 34);    // Thornback, from both boxes
    EXPECT_EQ(a.GetPlayer(2).GetPiece(), 36);        // Pinecone
    ASSERT_NE(a.GetItemMercenary(), nullptr);
    EXPECT_EQ(a.GetItemMercenary()->GetCount(1), 2);  // Thistle, one from each mercenary box
    // Each gem price reports the free cash spent (none) and the cash.
    EXPECT_EQ(Reports(),
              (std::vector<Report>{
                  {0, -1000}, {2, 0}, {1, -100}, {0, -10000}, {2, 0}, {1, -1000}, {0, -3000}, {2, 0}, {1, -300}}));
}

TEST_F(BoxScripts, KoreanPanelAndRefusalsThatChangeAndSendNothing)
{
    MakeSave([](json& a) {
        a["m_strGold"] = Amount(1000);
        a["m_strCash"] = Amount(50);
        a["m_eLanguageOption"] = 23;
    });
    RUN_SCRIPT("refusals_korean.txt", 23);
    const Account a = Saved();
    EXPECT_EQ(a.GetGold(), 0);
    EXPECT_EQ(a.GetCash(), 50);
    EXPECT_EQ(Reports(), (std::vector<Report>{{0, -1000}}));
}

TEST_F(BoxScripts, VideosCountTowardThePieceAndMercenaryBoxes)
{
    MakeSave([](json& a) {
        a["m_nPieceBoxView"] = 7;  // damaged: counts from 0
        a["m_nEmployBoxView"] = -1;
    });
    RUN_SCRIPT("box_videos.txt");
    const Account a = Saved();
    EXPECT_EQ(a.m_nPieceBoxView, 0);
    EXPECT_EQ(a.m_nEmployBoxView, 0);
    int32_t nPieces = 0;
    for (int32_t k = 0; k < 8; ++k)
        nPieces += a.GetPlayer(k).GetPiece();
    EXPECT_GE(nPieces, 20);
    EXPECT_LE(nPieces, 39);
    EXPECT_EQ(Reports(LedgerKind::Ad), (std::vector<Report>{{6, 0}, {6, 0}, {6, 0}, {7, 0}, {7, 0}}));
}

TEST_F(BoxScripts, FirstCheckInItsSecondRewardAndTheSameDayAgain)
{
    MakeSave([](json&) {});
    RUN_SCRIPT("attendance_first.txt", 10, {"--now", "2026-05-31T23:00:00"});
    Account a = Saved();
    EXPECT_EQ(a.m_nAttendanceCount, 1);
    EXPECT_FALSE(a.m_bAttendanceReward2X);
    EXPECT_EQ(a.GetGold(), 1000);
    EXPECT_EQ(a.m_tAttendanceDate.ToCivil().day, 31);
    EXPECT_EQ(Reports(), (std::vector<Report>{{0, 500}, {0, 500}}));
    EXPECT_EQ(Reports(LedgerKind::Ad), (std::vector<Report>{{4, 0}}));
    EXPECT_EQ(Reports(LedgerKind::Attendance).size(), 1u);

    // Later the same day: nothing on offer.
    RUN_SCRIPT("attendance_closed.txt", 10, {"--now", "2026-05-31T23:50:00"});
    EXPECT_EQ(Saved().m_nAttendanceCount, 1);

    // The first of the next month starts the board again.
    RUN_SCRIPT("attendance_first.txt", 10, {"--now", "2026-06-01T00:10:00"});
    a = Saved();
    EXPECT_EQ(a.m_nAttendanceCount, 1);
    EXPECT_EQ(a.GetGold(), 2000);
}

TEST_F(BoxScripts, TheLastDayExpiresAnUnclaimedRewardAndNothingFollowsIt)
{
    MakeSave([](json& a) {
        a["m_nAttendanceCount"] = 27;
        a["m_bAttendanceReward2X"] = true;
        a["m_tAttendanceDate"] = Stamp({2026, 5, 27, 9, 0, 0, 0});
    });
    RUN_SCRIPT("attendance_last_day.txt", 10, {"--now", "2026-05-28T09:00:00"});
    Account a = Saved();
    EXPECT_EQ(a.m_nAttendanceCount, 28);
    EXPECT_EQ(a.GetFreeCash(), 1000);
    EXPECT_EQ(Reports(), (std::vector<Report>{{1, 1000}}));  // free cash, reported as cash

    // A 29th day offers nothing; a damaged count past the board reads as 28.
    MakeSave([](json& a) {
        a["m_nAttendanceCount"] = 40;
        a["m_tAttendanceDate"] = Stamp({2026, 5, 28, 9, 0, 0, 0});
    });
    RUN_SCRIPT("attendance_full.txt", 10, {"--now", "2026-05-29T09:00:00"});
    EXPECT_TRUE(Reports(LedgerKind::Attendance).size() == 1u);
}

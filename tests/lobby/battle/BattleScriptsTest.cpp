// The battle menu and the ranking board as a player meets them, on saves written with
// mossgrove-save and a local mossgrove-server: which world each start opens, what it took in the
// save, and what the server holds after a registration.
#include "core/DateTime.h"
#include "server/NameRules.h"
#include "tests/lobby/workshop/WorkshopScripts.h"

#include <ctime>

using namespace workshoptest;

namespace {

// Adds saves stamped with today's date and runs against a chosen server address to the workshop
// fixture. Its MakeSave hides the inherited one, so every test below gets the stamina stamp.
struct BattleScripts : WorkshopScripts {
    // Today on the local calendar, as the game's clock and the server's see it.
    static mg::CivilTime Today()
    {
        // tm counts years from 1900 and months from 0, hence the two corrections. The hour is
        // fixed at noon, so only the date part can be compared with a time the game wrote itself.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 12, 0, 0};
    }
    static json Ticks(const DateTime& t) { return {{"ticks", t.Ticks()}, {"kind", "Local"}}; }

    // The stamina was spent at noon today, so the lobby's stamina clock gives nothing back during a
    // script and what a start took shows in the save.
    void MakeSave(const std::function<void(json&)>& tweak)
    {
        // The stamp goes in before the tweak runs, so a test can still replace it with its own.
        WorkshopScripts::MakeSave([&](json& a) {
            a["m_tStaminaUsedTime"] = Ticks(DateTime::FromCivil(Today()));
            tweak(a);
        });
    }

    // Returns the process result unchecked, so the caller must test the exit code itself.
    mgtest::ProcessResult RunWithServer(const std::string& script, const std::string& url)
    {
        return mgtest::RunProcess(
            mgtest::ProgramPath("mossgrove"),
            {"--headless", "--script", std::string(MG_TEST_DIR) + "/scripts/" + script, "--data-dir", data.string(),
             "--server", url, "--seed", "5", "--device-id", strDevice});
    }
};

}  // namespace

TEST_F(BattleScripts, APickedMissionOpensItsWorldAndTheStartIsPaidInTheSave)
{
    MakeSave([](json& a) {
        a["m_nDay"] = 25;
        a["m_bADItemDrop2X"] = false;
        a["m_nStamina"] = 3;
        a["m_ItemMercenary"]["m_nCount"][5] = 1;  // Dewdrop, hired once
        a["m_ItemMercenary"]["m_bEquiped"][5] = true;
        // The same hired tank is written twice, as identifier 1006 and as catalogue index 5 (1001
        // + 5), and the count below says how many of the four places are filled. The three must
        // agree.
        a["m_nMercenarySlot"] = {1006, 0, 0, 0};
        a["m_nMercenarySlotIndex"] = {5, 0, 0, 0};
        a["m_nMercenarySelectCount"] = 1;
        a["m_ItemInventory"]["m_nCount"][3] = 1;
        a["m_ItemInventory"]["m_bEquiped"][3] = true;
    });
    RUN_SCRIPT("campaign_pick.txt");
    const Account a = Saved();
    // One start costs one stamina, 3 to 2, and also uses up the hired tank and the equipped item.
    EXPECT_EQ(a.m_nStamina, 2);
    EXPECT_EQ(a.GetItemMercenary()->GetCount(5), 0);
    EXPECT_EQ(a.GetItemInventory().GetCount(3), 0);
    // Using the last one also takes away the equipped mark, so no item with a count of 0 stays
    // equipped.
    EXPECT_FALSE(a.GetItemInventory().IsEquiped(3));
    EXPECT_FALSE(a.m_bADItemDrop2X);
}

TEST_F(BattleScripts, TheFrontierAndTheWaveMapsOpenTheirWorlds)
{
    MakeSave([](json& a) {
        a["m_nDay"] = 45;
        a["m_bADItemDrop2X"] = false;
    });
    RUN_SCRIPT("campaign_frontier.txt");
    MakeSave([](json& a) {
        a["m_nDay"] = 20;
        a["m_bADItemDrop2X"] = false;
    });
    RUN_SCRIPT("wave_map.txt");
    // Read from the second save only: one battle paid out of a new account's 5. Two starts on the
    // same save would have left 3.
    EXPECT_EQ(Saved().m_nStamina, 4);
}

TEST_F(BattleScripts, NoStaminaTakesNothingAndANewDayResetsTheRecord)
{
    MakeSave([](json& a) {
        a["m_nStamina"] = 0;
        a["m_nScore"] = 500;
        a["m_nWave"] = 4;
        a["m_nKills"] = 6;
        a["m_nTime"] = 300;
        // A record date before today is what triggers the reset. The time goes back to 99999, not
        // to 0 like the other three values.
        a["m_tRankTime"] = Ticks(DateTime::FromCivil({2020, 1, 1, 9, 0, 0}));
    });
    RUN_SCRIPT("no_stamina.txt");
    const Account a = Saved();
    EXPECT_EQ(a.m_nStamina, 0);
    EXPECT_EQ((std::array<int32_t, 4>{a.m_nScore, a.m_nWave, a.m_nKills, a.m_nTime}),
              (std::array<int32_t, 4>{0, 0, 0, 99999}));
    // Date() drops the time of day, since Today() says noon and the game stamps its own moment.
    EXPECT_EQ(a.m_tRankTime.Date().Ticks(), DateTime::FromCivil(Today()).Date().Ticks());
}

TEST_F(BattleScripts, TheDoubleDropWithoutARewardTakesNothing)
{
    MakeSave([](json&) {});
    RUN_SCRIPT("double_drop.txt");
    const Account a = Saved();
    EXPECT_EQ(a.m_nStamina, 4) << "only the battle without the double drop was paid";
    EXPECT_FALSE(a.m_bADItemDrop2X);
}

TEST_F(BattleScripts, AGrantedDoubleDropVideoPaysAndStartsTheBattle)
{
    MakeSave([](json&) {});
    RUN_SCRIPT("double_drop_granted.txt");
    const Account a = Saved();
    EXPECT_EQ(a.m_nStamina, 4) << "one battle paid, by the reward";
    EXPECT_TRUE(a.m_bADItemDrop2X);
}

TEST_F(BattleScripts, RegistrationRefusedThenAcceptedAndTheBoardInThreeOrders)
{
    mg::server::Storage* store = server.Store();
    ASSERT_NE(store, nullptr);
    const mg::CivilTime today = Today();
    // The server's day is one number, year, month and day side by side: 1 May 2026 is 2026 x 10000
    // + 5 x 100 + 1 = 20260501. The same value must be used to post and to read, or the rows land
    // on different boards.
    const mg::server::ServerTime now{0, today.year * 10000 + today.month * 100 + today.day, 0};
    // Another device holds a name and a row on today's board before the game starts. These are
    // ASSERTs because the script would otherwise meet a different board.
    ASSERT_EQ(store->RegisterName("other-device", "Fern", mg::server::NameKey("Fern"), now),
              mg::server::NameResult::Accepted);
    ASSERT_EQ(store->PostRank("other-device", now.day, {1002, 4, 12500, 3, 2, 400}, now),
              mg::server::RankPostResult::Stored);
    MakeSave([&](json& a) {
        a["m_nScore"] = 900;
        a["m_nWave"] = 7;
        a["m_nKills"] = 9;
        a["m_nTime"] = 75;
        // Dated today so that the new-day reset leaves the record alone; with an older date the
        // time of 75 checked below would have become 99999.
        a["m_tRankTime"] = Ticks(DateTime::FromCivil(today));
    });
    RUN_SCRIPT("rank_register.txt");
    const auto own = store->ReadOwnRow(strDevice, now.day, mg::server::RankOrder::Score);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->record.tank, 1001) << "the driven tank's";
    EXPECT_EQ(own->record.time, 75);
    EXPECT_EQ(Saved().GetName(), "Moss & Co");
    const auto account = store->ReadAccount(strDevice);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->name.value_or(""), "Moss & Co") << "the ampersand reaches the server as part of the name";
    const std::string log = server.Log();
    size_t nReads = 0;
    // Each search restarts one character past the last hit; restarting at the hit itself would
    // find it again without end.
    for (size_t at = log.find("readRankList.php"); at != std::string::npos; at = log.find("readRankList.php", at + 1))
        ++nReads;
    EXPECT_EQ(nReads, 3u) << "score, kills and wave once each; score again from the cache";
}

TEST_F(BattleScripts, NoServerGivesTheOkBoxAfterThirtySeconds)
{
    MakeSave([](json& a) { a["m_strName"] = "Moss"; });
    // Nothing listens on the discard port: every request fails at once.
    const auto r = RunWithServer("rank_no_answer.txt", "http://127.0.0.1:9/mossgrove/");
    ASSERT_EQ(r.m_nExitCode, 0) << r.m_strErr;
}

// The free rewards and the gold shop as a player meets them: the game program, headless, driven by a
// script through the widgets' names, the videos settled by the script, on a save written with
// mossgrove-save, reporting to a local mossgrove-server.
#include "core/DateTime.h"
#include "tests/lobby/GameScripts.h"

using lobbytest::Report;
using mg::server::LedgerKind;
using nlohmann::json;

namespace {

struct AdsScripts : lobbytest::GameScripts {
    AdsScripts() { strDevice = "ads-device"; }
};

}  // namespace

TEST_F(AdsScripts, StaminaGoldAndCashVideosAndAFailedLoad)
{
    MakeSave([](json& a) {
        a["m_nStamina"] = 0;
        a["m_tStaminaUsedTime"] = Stamp({2026, 5, 1, 12, 0, 0, 0});
    });
    RUN_SCRIPT("free_rewards.txt", 10, {"--now", "2026-05-01T12:00:05"});
    const Account a = Saved();
    EXPECT_EQ(a.m_nStamina, 1);
    EXPECT_EQ(a.GetGold(), 500);
    EXPECT_EQ(a.GetFreeCash(), 50);
    EXPECT_EQ(a.m_tStaminaUsedTime, DateTime::FromCivil({2026, 5, 1, 12, 0, 0, 0}, DateTimeKind::Local));
    EXPECT_EQ(a.m_tAddGoldTime.ToCivil().hour, 12);
    EXPECT_EQ(Reports(), (std::vector<Report>{{0, 500}, {2, 50}}));
    EXPECT_EQ(Reports(LedgerKind::Ad), (std::vector<Report>{{3, 0}, {1, 0}, {2, 0}}));
}

TEST_F(AdsScripts, StoreBoxVideoGoldPurchaseAndRefusals)
{
    MakeSave([](json& a) { a["m_strFreeCash"] = Amount(150); });
    RUN_SCRIPT("store.txt");
    const Account a = Saved();
    EXPECT_EQ(a.GetGold(), 1200);
    EXPECT_EQ(a.GetFreeCash(), 50);
    EXPECT_EQ(a.GetCash(), 0);
    EXPECT_EQ(Reports(), (std::vector<Report>{{0, 1200}, {2, -100}}));
    EXPECT_EQ(Reports(LedgerKind::Ad), (std::vector<Report>{{5, 0}}));
}

TEST_F(AdsScripts, NoPackIsSoldAtThreeHundredThousandGold)
{
    MakeSave([](json& a) {
        a["m_strGold"] = Amount(300000);
        a["m_strCash"] = Amount(9000);
        a["m_eLanguageOption"] = 23;
    });
    RUN_SCRIPT("store_limit_korean.txt", 23);
    EXPECT_EQ(Saved().GetGold(), 300000);
    EXPECT_TRUE(Reports().empty());
}

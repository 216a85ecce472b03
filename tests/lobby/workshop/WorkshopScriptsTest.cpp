// The garage and the upgrade menu as a player meets them: the game program, headless, driven by a
// script through the widgets' names, on a save written with mossgrove-save, reporting to a local
// mossgrove-server. Each test checks what the script left in the save file and on the server.
#include "core/PartsUpgrade.h"
#include "tests/lobby/workshop/WorkshopScripts.h"

using namespace workshoptest;

TEST_F(WorkshopScripts, GoldPurchaseRefusalAssemblyAndDriving)
{
    MakeSave([](json& a) {
        a["m_strGold"] = Amount(3000);
        a["m_Player"][2]["m_nPiece"] = 10;  // Pinecone: enough to assemble
    });
    RUN_SCRIPT("garage_gold.txt");
    const Account a = Saved();
    EXPECT_EQ(a.GetGold(), 500);
    EXPECT_TRUE(a.m_bOpenTank[1]);   // bought
    EXPECT_TRUE(a.m_bOpenTank[2]);   // assembled
    EXPECT_FALSE(a.m_bOpenTank[3]);  // refused
    EXPECT_EQ(a.m_nSelectTankSlot, 2);
    EXPECT_EQ(a.GetPlayer(2).GetPiece(), 0);
    EXPECT_EQ(a.GetPlayer(2).GetLevel(), 1);
    // One report for the one purchase; the refusal sent nothing.
    EXPECT_EQ(Reports(), (std::vector<Money>{{0, -2500}}));
}

TEST_F(WorkshopScripts, AGemTankAsksFirstAndPaysFreeCashBeforeCash)
{
    MakeSave([](json& a) {
        a["m_strCash"] = Amount(400);
        a["m_strFreeCash"] = Amount(100);
    });
    RUN_SCRIPT("garage_gems.txt");
    const Account a = Saved();
    EXPECT_TRUE(a.m_bOpenTank[4]);   // Fernling, 250 gems: Yes
    EXPECT_FALSE(a.m_bOpenTank[5]);  // Dewdrop, 350 gems: refused after the Yes
    EXPECT_EQ(a.GetFreeCash(), 0);
    EXPECT_EQ(a.GetCash(), 250);
    EXPECT_EQ(Reports(), (std::vector<Money>{{2, -100}, {1, -150}}));
}

TEST_F(WorkshopScripts, TierUpsClimbToFiveAndResetTheParts)
{
    MakeSave([](json& a) {
        a["m_Player"][0]["m_nPiece"] = 20 + 40 + 80 + 160 + 7;
        a["m_Player"][0]["m_nPartsLevel"] = {7, 3, 2, 5, 1, 1, 1, 1};
    });
    RUN_SCRIPT("garage_tierup.txt");
    const Account a = Saved();
    const Player& p = a.GetPlayer(0);
    EXPECT_EQ(p.GetLevel(), 5);
    EXPECT_EQ(p.GetPiece(), 7);
    EXPECT_EQ(p.m_nPartsLevel, (std::array<int32_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    // Sproutling: attack 100, hit points 130, accuracy 62.5, move speed 35, fire speed 20.
    EXPECT_EQ(p.GetAttack(), 375);
    EXPECT_EQ(p.GetHP(), 650);
    EXPECT_EQ(p.GetAccuracy(), 62.5f);
    EXPECT_EQ(p.GetMoveSpeed(), 35.0f);
    EXPECT_EQ(p.GetFireSpeed(), 20.0f);
}

TEST_F(WorkshopScripts, UpgradeBuysLevelsToTheTopAndStopsWhenGoldRunsShort)
{
    const int32_t nLastCost = PartsUpgrade::GetCost(1, PartsUpgrade::CANNON, 9);
    MakeSave([&](json& a) {
        a["m_strGold"] = Amount(nLastCost + 600);
        a["m_Player"][0]["m_nPartsLevel"] = {9, 1, 1, 1, 1, 1, 1, 1};
    });
    RUN_SCRIPT("upgrade.txt");
    const Account a = Saved();
    const Player& p = a.GetPlayer(0);
    EXPECT_EQ(p.GetPartsLevel(0), 10);
    EXPECT_EQ(p.GetPartsLevel(1), 1);
    EXPECT_EQ(a.GetGold(), 600);
    EXPECT_EQ(p.GetAttack(), PartsUpgrade::TruncateToInt(75.0f * 1.05f * 1.05f * 1.05f * 1.05f * 1.05f * 1.05f * 1.05f *
                                                         1.05f * 1.05f));
    EXPECT_EQ(Reports(), (std::vector<Money>{{0, -nLastCost}}));
}

TEST_F(WorkshopScripts, KoreanCaptions)
{
    MakeSave([](json& a) {
        a["m_eLanguageOption"] = 23;
        a["m_bOpenTank"][1] = true;
    });
    RUN_SCRIPT("korean.txt", 23);
}

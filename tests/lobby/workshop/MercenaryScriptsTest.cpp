// The mercenary and supply menus as a player meets them, on saves written with mossgrove-save and a
// local mossgrove-server: what each script left in the save file and the server's ledger.
#include "tests/lobby/workshop/WorkshopScripts.h"

using namespace workshoptest;

TEST_F(WorkshopScripts, MercenaryLineUpCleanUpEquipRefuelAndDriving)
{
    MakeSave([](json& a) {
        a["m_strGold"] = Amount(2500);
        a["m_bOpenTank"][1] = true;  // Thistle, low on fuel
        a["m_bOpenTank"][2] = true;  // Pinecone
        json& m = a["m_ItemMercenary"];
        m["m_nFuel"][1] = 19;
        m["m_nCount"][5] = 2;  // Dewdrop
        m["m_nCount"][6] = 1;  // Thornback
        m["m_nCount"][7] = 1;  // Quillhide
        m["m_bEquiped"][20] = true;
        // The driven tank, a hired tank twice, and an identifier outside the catalogue.
        a["m_nMercenarySlot"] = {1001, 1006, 1006, 1040};
        a["m_nMercenarySlotIndex"] = {0, 5, 5, 0};
        a["m_nMercenarySelectCount"] = 4;
    });
    RUN_SCRIPT("mercenary.txt");
    const Account a = Saved();
    EXPECT_EQ(a.m_nSelectTankSlot, 2);
    EXPECT_EQ(a.m_nMercenarySlot, (std::array<int32_t, 4>{0, 0, 1007, 1008}));
    EXPECT_EQ(a.m_nMercenarySlotIndex, (std::array<int32_t, 4>{0, 0, 6, 7}));
    EXPECT_EQ(a.m_nMercenarySelectCount, 2);
    const ItemMercenary& m = *a.GetItemMercenary();
    for (int32_t i = 0; i < 30; ++i)
        EXPECT_EQ(m.IsEquiped(i), i == 6 || i == 7) << i;
    EXPECT_EQ(m.GetFuel(1), 100);
    EXPECT_EQ(a.GetGold(), 500);
    EXPECT_EQ(Reports(), (std::vector<Money>{{0, -2000}}));
}

TEST_F(WorkshopScripts, SupplyBuysAtThePriceAndEquips)
{
    MakeSave([](json& a) {
        a["m_strGold"] = Amount(2000);
        a["m_ItemInventory"]["m_nCount"][3] = 2;
    });
    RUN_SCRIPT("supply.txt");
    const Account a = Saved();
    const ItemInventory& items = a.GetItemInventory();
    EXPECT_EQ(items.GetCount(0), 1);
    EXPECT_TRUE(items.IsEquiped(0));
    EXPECT_EQ(items.GetCount(1), 0);
    EXPECT_TRUE(items.IsEquiped(3));
    EXPECT_EQ(a.GetGold(), 500);
    EXPECT_EQ(Reports(), (std::vector<Money>{{0, -1500}}));
}

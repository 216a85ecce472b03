// The mercenary and supply menus' states that a script reads only in part: the info box of every kind
// of tank, the refuel reward, the driven tank leaving the line-up, the supply states and the refusals
// behind disabled buttons.
#include "core/MercenaryLineup.h"
#include "lobby/LobbyGarageMenu.h"
#include "lobby/LobbyMercenaryMenu.h"
#include "lobby/LobbySupplyMenu.h"
#include "platform/ui/Sprite.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

using lobbytest::LobbyTestEnv;

namespace {

// Tanks 0 (driven) to 3 owned: 1 with 19 fuel, 2 with 60 and in the line-up, 3 with 50. Tank 5 hired
// twice and in the line-up, tank 6 never hired.
LobbyScene& StartMercenaries(LobbyTestEnv& env)
{
    // The account is prepared in full and written to the save before the lobby starts, because the
    // lobby loads its account from there.
    Account a = env.m_Data.NewAccount();
    for (size_t i = 1; i <= 3; ++i)
        a.m_bOpenTank[i] = true;
    ItemMercenary& m = *a.GetItemMercenary();
    m.SetFuel(1, 19);
    m.SetFuel(2, 60);
    m.SetFuel(3, 50);
    m.SetCount(5, 2);
    // The two arrays and the count must agree: tank id 1003 goes with index 2 and 1006 with index
    // 5, which makes two filled places. An empty place holds 0 in both arrays, and as 0 is also
    // the first tank's index, only the id tells the two apart.
    a.m_nMercenarySlot = {0, 1003, 1006, 0};
    a.m_nMercenarySlotIndex = {0, 2, 5, 0};
    a.m_nMercenarySelectCount = 2;
    // Covers the 2000 gold that the refuel of tank 1 costs, so its action button can be enabled.
    a.SetGold(5000);
    env.WriteSave(a);
    LobbyScene& lobby = env.StartLobby();
    // ASSERT macros need a function returning void, so a failed press is recorded here and the
    // lobby is still returned.
    if (!env.Do("press btn_MercenaryButton"))
        ADD_FAILURE() << env.Error();
    return lobby;
}

// The named object must carry a sprite, as the component is dereferenced unchecked.
const mg::Sprite& SpriteOf(LobbyTestEnv& env, std::string_view name)
{
    return *env.Object(name).GetComponent<mg::Sprite>();
}

}  // namespace

TEST(LobbyMercenary, TheInfoBoxOfEveryKindOfTank)
{
    LobbyTestEnv env;
    StartMercenaries(env);
    struct Case {
        int nRow;
        const char* strCaption;
        // bEmploy is the visibility of the whole info box and bRefuel the button's own active flag
        // inside it. bRefuelEnabled is compared only when both are true, so its value in rows 0, 5
        // and 6 has no effect.
        bool bAction, bPrice, bEmploy, bRefuel, bRefuelEnabled;
        const char* strFuel;
        const char* strInfoEnd;
    };
    // Row 1 has 19 fuel, less than the 20 a battle burns, so its action is a refuel for gold
    // instead of a deployment. Rows 2 and 3 hold 60 and 50, already at or above the half tank a
    // video gives, so their video button is shown but disabled. Row 5 is a hired tank: it has no
    // refuel button and its text ends with the number of hires.
    const Case cases[] = {
        {0, "Driving", false, false, true, false, true, "100/100", "burns 20 fuel per battle."},
        {1, "Refuel:2000", true, true, true, true, true, "19/100", "burns 20 fuel per battle."},
        {2, "In Squad", true, false, true, true, false, "60/100", "burns 20 fuel per battle."},
        {3, "Deploy", true, false, true, true, false, "50/100", "burns 20 fuel per battle."},
        {5, "In Squad", true, false, true, false, true, "100/100", "Hires : 2"},
        {6, "Not Hired", false, false, false, true, true, "100/100", "Open a mercenary box to get some."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.nRow));
        ASSERT_TRUE(env.Do("press m_objTankMercenaryList/#" + std::to_string(c.nRow))) << env.Error();
        EXPECT_EQ(env.Text("m_lbTankacquireBtn"), c.strCaption);
        EXPECT_EQ(env.Enabled("m_btnTankacquireBtn"), c.bAction);
        EXPECT_EQ(env.Shown("m_sprTankPrice"), c.bPrice);
        if (c.bPrice) {
            EXPECT_EQ(SpriteOf(env, "m_sprTankPrice").SpriteName(), "ui_coin_gold");
        }
        EXPECT_EQ(env.Shown("m_objTankInfoEmploy"), c.bEmploy);
        // ActiveSelf ignores the parents: in row 6 the button itself is active although the box
        // around it is hidden.
        EXPECT_EQ(env.Object("m_ibMercenaryRefuel").ActiveSelf(), c.bRefuel);
        if (c.bRefuel && c.bEmploy) {
            EXPECT_EQ(env.Enabled("m_ibMercenaryRefuel"), c.bRefuelEnabled);
        }
        EXPECT_EQ(env.Text("m_lbMercenaryFuelCount"), c.strFuel);
        EXPECT_TRUE(env.Text("m_lbTankInfo").ends_with(c.strInfoEnd)) << env.Text("m_lbTankInfo");
    }
    EXPECT_EQ(env.Text("m_lbMercenaryFuel"), "Fuel");
    EXPECT_EQ(env.Text("m_lbMercenaryRefuel"), "Refuel");
}

TEST(LobbyMercenary, AWatchedVideoFillsToHalfAndNeverTakesFuel)
{
    LobbyTestEnv env;
    StartMercenaries(env);
    auto& menu = env.Menu<LobbyMercenaryMenu>();
    // A reference into the live account, so the fuel set here is what the menu works on.
    ItemMercenary& m = *env.GetAccount().GetItemMercenary();
    // The reward lifts the fuel to 50 but never lowers it: 19 becomes 50, while 60 and 50 stay as
    // they are.
    const struct {
        int nRow, nBefore, nAfter;
    } cases[] = {{1, 19, 50}, {2, 60, 60}, {3, 50, 50}};
    for (const auto& c : cases) {
        ASSERT_TRUE(env.Do("press m_objTankMercenaryList/#" + std::to_string(c.nRow))) << env.Error();
        m.SetFuel(c.nRow, c.nBefore);
        // Applies the reward to the tank selected by the press above, without playing a video.
        menu.ApplyRefuelReward();
        EXPECT_EQ(m.GetFuel(c.nRow), c.nAfter) << c.nRow;
        EXPECT_EQ(env.Text("m_lbMercenaryFuelCount"), std::to_string(c.nAfter) + "/100");
    }
    // This time the fuel is set before the tank is selected, and is further above the half.
    m.SetFuel(2, 80);
    ASSERT_TRUE(env.Do("press m_objTankMercenaryList/#2")) << env.Error();
    menu.ApplyRefuelReward();
    EXPECT_EQ(m.GetFuel(2), 80);
}

TEST(LobbyMercenary, TheRefuelButtonPlaysAVideoWhoseRewardFillsTheTank)
{
    LobbyTestEnv env;
    StartMercenaries(env);
    ASSERT_TRUE(env.Do("press m_objTankMercenaryList/#1")) << env.Error();  // fuel 19
    // The video has to be loaded before the press; the reward then arrives before the video
    // closes.
    ASSERT_TRUE(env.Do("ad loaded")) << env.Error();
    ASSERT_TRUE(env.Do("press m_ibMercenaryRefuel")) << env.Error();
    ASSERT_TRUE(env.Do("ad reward")) << env.Error();
    ASSERT_TRUE(env.Do("ad close")) << env.Error();
    // The results are read two frames after the closing, so the reward may be applied on a later
    // frame than its callback.
    env.Frames(2);
    EXPECT_EQ(env.GetAccount().GetItemMercenary()->GetFuel(1), 50);
    EXPECT_EQ(env.Text("m_lbMercenaryFuelCount"), "50/100");
    EXPECT_EQ(env.ReadSave().GetItemMercenary()->GetFuel(1), 50) << "saved by the reward step";
}

TEST(LobbyMercenary, ALineUpTankMadeTheDrivenOneLeavesTheLineUp)
{
    LobbyTestEnv env;
    StartMercenaries(env);
    ASSERT_TRUE(env.Do("press m_btnMenuBack")) << env.Error();
    ASSERT_TRUE(env.Do("press btn_GarageButton")) << env.Error();
    // Selecting the tank in the garage list only shows it; the action button on the next line
    // makes it the driven one.
    ASSERT_TRUE(env.Do("press m_objTankGarageList/#2")) << env.Error();
    ASSERT_TRUE(env.Do("press m_btnTankacquireBtn")) << env.Error();
    const Account& a = env.GetAccount();
    EXPECT_EQ(a.m_nSelectTankSlot, 2);
    // Only the place of tank 2 is emptied. The others do not move up: 1006 stays third, and the
    // count drops from 2 to 1.
    EXPECT_EQ(a.m_nMercenarySlot, (std::array<int32_t, 4>{0, 0, 1006, 0}));
    EXPECT_EQ(a.m_nMercenarySelectCount, 1);
    EXPECT_FALSE(a.GetItemMercenary()->IsEquiped(2));
    EXPECT_EQ(env.ReadSave().m_nMercenarySlot, a.m_nMercenarySlot);  // saved by the garage's save
}

TEST(LobbySupply, TheStatesOfAnItem)
{
    LobbyTestEnv env;
    Account a = env.m_Data.NewAccount();
    // A reference into the local account, so the changes below are part of what WriteSave stores.
    ItemInventory& items = a.GetItemInventory();
    items.SetCount(1, 3);
    items.SetCount(2, 1);
    items.SetEquiped(2, true);
    items.m_nPrice[3] = 9000;  // more than the gold
    a.SetGold(5000);
    env.WriteSave(a);
    env.StartLobby();
    ASSERT_TRUE(env.Do("press btn_SupplyButton")) << env.Error();
    struct Case {
        int nRow;
        const char* strCaption;
        bool bAction, bPrice;
        const char* strCount;
        const char* strState;
        const char* strMark;
    };
    // An item not owned shows its price as the caption, with a thousands comma; an owned one shows
    // Equip or Unequip and no price. Row 3 costs 9000 against 5000 gold, so its price stays
    // visible while the button is disabled.
    const Case cases[] = {
        {0, "1,500", true, true, "0/99", "Not Equipped", ""},
        {1, "Equip", true, false, "3/99", "Not Equipped", ""},
        {2, "Unequip", true, false, "1/99", "Equipped", "Equipped"},
        {3, "9,000", false, true, "0/99", "Not Equipped", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.nRow));
        const std::string strRow = "m_objConsumeItemList/#" + std::to_string(c.nRow);
        ASSERT_TRUE(env.Do("press " + strRow)) << env.Error();
        EXPECT_EQ(env.Text("m_lbTankacquireBtn"), c.strCaption);
        EXPECT_EQ(env.Enabled("m_btnTankacquireBtn"), c.bAction);
        EXPECT_EQ(env.Shown("m_sprTankPrice"), c.bPrice);
        EXPECT_EQ(env.Text("m_lbConsumeItemCount"), c.strCount);
        EXPECT_EQ(env.Text("m_lbConsumeItemEquiped"), c.strState);
        // The list entry has labels of its own, which must agree with the info panel: the mark is
        // empty unless the item is equipped, and the count is the same text.
        EXPECT_EQ(env.Text(strRow + "/lb_Equiped"), c.strMark);
        EXPECT_EQ(env.Text(strRow + "/lb_Count"), c.strCount);
    }
    EXPECT_FALSE(env.Shown("btn_ItemExtraction"));
}

TEST(LobbySupply, ItemsThatCannotBeHadTakeNoGold)
{
    LobbyTestEnv env;
    Account a = env.m_Data.NewAccount();
    // Item 0 may not be held at all, and item 1 has a negative price, which would add gold if it
    // were simply subtracted.
    a.GetItemInventory().m_nMaxCount[0] = 0;
    a.GetItemInventory().m_nPrice[1] = -500;
    a.SetGold(5000);
    env.WriteSave(a);
    env.StartLobby();
    ASSERT_TRUE(env.Do("press btn_SupplyButton")) << env.Error();
    auto& supply = env.Menu<LobbySupplyMenu>();
    for (int nRow : {0, 1}) {
        ASSERT_TRUE(env.Do("press m_objConsumeItemList/#" + std::to_string(nRow))) << env.Error();
        EXPECT_FALSE(env.Enabled("m_btnTankacquireBtn")) << nRow;
        // Called directly to get past the disabled button, so the refusal has to come from the
        // action itself.
        supply.OnAction();  // pressed anyway
        EXPECT_EQ(env.GetAccount().GetGold(), 5000) << nRow;
        EXPECT_EQ(env.GetAccount().GetItemInventory().GetCount(nRow), 0) << nRow;
    }
    // A press from something that is not an entry shows item 0.
    supply.OnPressSelectItemList(env.Object("m_lbConsumeItemCount"));
    // The loop left item 1 selected, so 0 is a real change of selection.
    EXPECT_EQ(supply.m_nConsumeItemIndex, 0);
    EXPECT_EQ(supply.m_ConsumeItemAddList.GetItemCount(), 5);
    // The count must drop at once, with no frame in between.
    supply.m_ConsumeItemAddList.RemoveAllItemList();
    EXPECT_EQ(supply.m_ConsumeItemAddList.GetItemCount(), 0);
}

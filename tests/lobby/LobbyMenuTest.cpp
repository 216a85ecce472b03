/*
 * Walks the lobby's menus as a player would and checks what each one shows, enables and plays. The
 * kMenus table holds the state expected of each menu; ExpectMenu compares one row with the live
 * scene, and the first test opens, re-enters and leaves the menus in turn inside a single lobby,
 * so leftovers of one menu would show up in the next. The remaining tests cover the back button:
 * idle in the top menu, blinking in the others. Reading the sounds also empties their list, so
 * each check sees just what was played since the previous read.
 */
#include "lobby/LobbyBattleMenu.h"
#include "lobby/LobbyGarageMenu.h"
#include "lobby/LobbyMercenaryMenu.h"
#include "lobby/LobbyStoreMenu.h"
#include "lobby/LobbySupplyMenu.h"
#include "lobby/LobbyUpgradeMenu.h"
#include "platform/ui/Button.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using lobbytest::LobbyTestEnv;

namespace {

using Names = std::vector<const char*>;

// A menu's top-menu entry, called directly.
template <class Menu, void (Menu::*Press)()>
void Enter(LobbyTestEnv& env)
{
    (env.Menu<Menu>().*Press)();
}

// Everything a menu switch hides before it shows what the new menu needs.
const Names kSwitched = {
    "m_menuTop",           "m_menuGarage",         "m_menuMercenary",      "m_menuUpgrade", "m_menuSupply",
    "m_menuStore",         "m_menuBattle",         "m_objTankStat",        "m_objTankInfo", "m_objTankInfoCollect",
    "m_objTankInfoEmploy", "m_objTankInfoUpgrade", "m_objConsumeItemEquip"};

// What the scene must look like right after a menu opens. A kSwitched name that is missing from
// shown is expected to be hidden, so hidden only needs panels outside kSwitched.
struct MenuCase {
    const char* strButton;
    LOBBY_STATUS eStatus;
    Names shown;      // of kSwitched, plus the menu's opening panels
    Names hidden;     // the menu's other panels
    Names openTabs;   // disabled: the open tab
    Names otherTabs;  // enabled
    // Reaches the menu's handler without a button, so calling it while the menu is already open
    // tests the handler's own guard.
    void (*press)(LobbyTestEnv&);
};

// What a row leaves out counts too: the supply row omits m_objTankStat, so that box must be hidden
// there, and the store and battle rows require all the tank panels hidden.
const MenuCase kMenus[] = {
    {"btn_GarageButton",
     LOBBY_STATUS::e_GARAGE,
     {"m_menuGarage", "m_objTankStat", "m_objTankInfo", "m_objTankInfoCollect"},
     {},
     {},
     {},
     &Enter<LobbyGarageMenu, &LobbyGarageMenu::OnPressGarageButton>},
    {"btn_MercenaryButton",
     LOBBY_STATUS::e_MERCENARY,
     {"m_menuMercenary", "m_objTankStat", "m_objTankInfo", "m_objTankInfoEmploy", "m_objMercenaryList"},
     {"m_objMercenaryBox"},
     {"ib_Mercenary"},
     {"ib_Employ"},
     &Enter<LobbyMercenaryMenu, &LobbyMercenaryMenu::OnPressMercenaryButton>},
    {"btn_UpgradeButton",
     LOBBY_STATUS::e_UPGRADE,
     {"m_menuUpgrade", "m_objTankStat", "m_objTankInfo", "m_objTankInfoUpgrade"},
     {},
     {},
     {},
     &Enter<LobbyUpgradeMenu, &LobbyUpgradeMenu::OnPressUpgradeButton>},
    {"btn_SupplyButton",
     LOBBY_STATUS::e_SUPPLY,
     {"m_menuSupply", "m_objTankInfo", "m_objConsumeItemEquip", "m_objConsumeItemTab"},
     {"m_objConsumePiecesTab"},
     {"ib_ConsumeItem"},
     {"ib_PieceBox"},
     &Enter<LobbySupplyMenu, &LobbySupplyMenu::OnPressSupplyButton>},
    {"btn_StoreButton",
     LOBBY_STATUS::e_STORE,
     {"m_menuStore", "m_objStoreTabRandomBox"},
     {"m_objStoreTabBuyGold"},
     {"ib_storeRandomBox"},
     {"ib_storeGold"},
     &Enter<LobbyStoreMenu, &LobbyStoreMenu::OnPressStoreButton>},
    {"btn_BattleButton",
     LOBBY_STATUS::e_BATTLE,
     {"m_menuBattle", "m_objBattleCampaignTab"},
     {"m_objBattleStartTab", "m_objBattleRankTab"},
     {"ib_BattleCampaign"},
     {"ib_BattleStart", "ib_BattleRank"},
     &Enter<LobbyBattleMenu, &LobbyBattleMenu::OnPressBattleButton>},
};

bool Has(const Names& names, const char* name)
{
    // Compares characters, not addresses: equal literals in two tables need not be the same
    // pointer.
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return std::string_view(n) == name; });
}

void ExpectMenu(LobbyTestEnv& env, const MenuCase& c)
{
    // An exact match in both directions: a panel left over from the previous menu fails here just
    // as a missing one does.
    for (const char* name : kSwitched)
        EXPECT_EQ(env.Shown(name), Has(c.shown, name)) << name;
    for (const char* name : c.shown)
        EXPECT_TRUE(env.Shown(name)) << name;
    for (const char* name : c.hidden)
        EXPECT_FALSE(env.Shown(name)) << name;
    // The tab that is already open cannot be pressed again, while its neighbours can.
    for (const char* name : c.openTabs)
        EXPECT_FALSE(env.Enabled(name)) << name;
    for (const char* name : c.otherTabs)
        EXPECT_TRUE(env.Enabled(name)) << name;
    EXPECT_TRUE(env.Enabled("m_btnMenuBack"));
}

}  // namespace

TEST(LobbyMenus, EachMenuOpensOnceAndTheBackButtonReturns)
{
    LobbyTestEnv env;
    LobbyScene& lobby = env.StartLobby();
    for (const MenuCase& c : kMenus) {
        SCOPED_TRACE(c.strButton);
        // Tabs left in another state by a visit must be reset when the menu opens again.
        for (const char* tab : c.openTabs)
            env.Object(tab).GetComponent<mg::Button>()->SetInteractable(true);
        // Starts from another mode, so the CAMPAIGN check below proves that entering the battle
        // menu sets it.
        env.m_Data.m_nBattleMode = BattleMode::ULTIMATE;

        ASSERT_TRUE(env.Do(std::string("press ") + c.strButton)) << env.Error();
        EXPECT_EQ(lobby.GetLobbyStatus(), c.eStatus);
        EXPECT_EQ(env.TakeSounds(), std::vector<std::string>{"Sound/snd_ui_topbtn"});
        ExpectMenu(env, c);
        if (c.eStatus == LOBBY_STATUS::e_BATTLE) {
            EXPECT_EQ(env.m_Data.m_nBattleMode, BattleMode::CAMPAIGN);
        }

        // The open menu's own entry changes nothing and plays nothing.
        env.Object("m_menuTop").SetActive(true);
        // Both objects are shown by hand as markers. Opening a menu hides m_menuTop, so finding it
        // still shown after the call means that no switch took place.
        env.Object("m_objMercenaryBox").SetActive(true);
        c.press(env);
        EXPECT_EQ(lobby.GetLobbyStatus(), c.eStatus);
        EXPECT_TRUE(env.TakeSounds().empty());
        EXPECT_TRUE(env.Shown("m_menuTop")) << "no switch ran";
        // The markers go away again; otherwise the check after the back press would find m_menuTop
        // shown whatever that press did.
        env.Object("m_menuTop").SetActive(false);
        env.Object("m_objMercenaryBox").SetActive(false);

        ASSERT_TRUE(env.Do("press m_btnMenuBack")) << env.Error();
        EXPECT_EQ(lobby.GetLobbyStatus(), LOBBY_STATUS::e_TOPMENU);
        EXPECT_EQ(env.TakeSounds(), std::vector<std::string>{"Sound/snd_top_menu"});
        // Of all the switched objects just the top menu may remain, whichever menu was open.
        for (const char* name : kSwitched)
            EXPECT_EQ(env.Shown(name), std::string_view(name) == "m_menuTop") << name;
        EXPECT_FALSE(env.Enabled("m_btnMenuBack"));
    }
}

TEST(LobbyMenus, BackInTheTopMenuDoesNothing)
{
    LobbyTestEnv env;
    LobbyScene& lobby = env.StartLobby();
    EXPECT_FALSE(env.Do("press m_btnMenuBack")) << "disabled in the top menu";
    // The button refuses the press, so the handler is called directly: it must also leave the
    // status alone and stay silent.
    lobby.OnPressTopMenuButton();
    EXPECT_EQ(lobby.GetLobbyStatus(), LOBBY_STATUS::e_TOPMENU);
    EXPECT_TRUE(env.TakeSounds().empty());
}

TEST(LobbyMenus, BackButtonBlinksAQuarterSecondAndStaysPressable)
{
    LobbyTestEnv env;
    LobbyScene& lobby = env.StartLobby();
    // Half a second at 60 frames per second, twice the length of a phase, so a running timer would
    // have been noticed.
    env.Frames(30);
    EXPECT_FALSE(lobby.m_BackButton.m_bBlinkMenuBack) << "no blink in the top menu";
    EXPECT_EQ(lobby.m_BackButton.m_fBlinkMenuBack, 0.0f);

    ASSERT_TRUE(env.Do("press btn_GarageButton")) << env.Error();
    // Rising for 0.25 s with the sprite shown, shown for 0.25 s, hidden for 0.25 s, and round again.
    struct Phase {
        // Counted from the opening of the menu. A phase lasts 0.25 s or 15 frames, and the samples
        // sit near the middle of each (8, 23, 38 and so on), so a frame more or less at a boundary
        // does not matter.
        int nFrame;
        // bBlink is true while the timer runs down and false while it runs up. The sprite is
        // hidden on the way up, except during the very first rise.
        bool bBlink, bShown;
    };
    int nFrame = 0;
    for (const Phase& p : {Phase{8, false, true}, Phase{23, true, true}, Phase{38, false, false}, Phase{53, true, true},
                           Phase{68, false, false}, Phase{83, true, true}}) {
        // The table holds absolute frames, so only the difference is advanced: 8, then 15 each
        // time.
        env.Frames(p.nFrame - nFrame);
        nFrame = p.nFrame;
        EXPECT_EQ(lobby.m_BackButton.m_bBlinkMenuBack, p.bBlink) << p.nFrame;
        EXPECT_EQ(env.Shown("m_sprMenuBack"), p.bShown) << p.nFrame;
        EXPECT_GE(lobby.m_BackButton.m_fBlinkMenuBack, 0.0f);
        EXPECT_LE(lobby.m_BackButton.m_fBlinkMenuBack, 0.25f);
    }
    // Frame 100 lies between 90 and 105, a hidden phase, so the back press below has something to
    // restore.
    env.Frames(100 - nFrame);  // hidden again
    ASSERT_FALSE(env.Shown("m_sprMenuBack"));
    ASSERT_TRUE(env.Do("press m_btnMenuBack")) << env.Error();
    EXPECT_EQ(lobby.GetLobbyStatus(), LOBBY_STATUS::e_TOPMENU);
    EXPECT_TRUE(env.Shown("m_sprMenuBack")) << "shown again on the way back";
    // The phase waits in the top menu and carries on in the next menu.
    const bool bBlink = lobby.m_BackButton.m_bBlinkMenuBack;
    const float fBlink = lobby.m_BackButton.m_fBlinkMenuBack;
    // Longer than two phases, so a timer that kept running would have changed its value or
    // direction.
    env.Frames(40);
    EXPECT_EQ(lobby.m_BackButton.m_bBlinkMenuBack, bBlink);
    EXPECT_EQ(lobby.m_BackButton.m_fBlinkMenuBack, fBlink);
    ASSERT_TRUE(env.Do("press btn_StoreButton")) << env.Error();
    env.Frame();
    // One frame moves the timer by 1/60 s in the direction it had before. It stopped around the
    // middle of a rise, well short of 0.25, so it does not turn round within this frame.
    EXPECT_NEAR(lobby.m_BackButton.m_fBlinkMenuBack, fBlink + (bBlink ? -1.0f : 1.0f) / 60.0f, 1e-4f);
}

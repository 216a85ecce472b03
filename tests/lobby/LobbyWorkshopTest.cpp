// The workshop boxes and the garage and upgrade menus' rules that a script cannot reach: the stat
// box's bars and colour tags, texts that span lines, and the mended refusals behind disabled buttons.
#include "core/PartsUpgrade.h"
#include "lobby/LobbyGarageMenu.h"
#include "lobby/LobbyUpgradeMenu.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

using lobbytest::LobbyTestEnv;

namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRise{101 / 255.0f, 199 / 255.0f, 70 / 255.0f, 1};
const glm::vec4 kFall{1, 0, 0, 1};

const mg::Sprite& Bar(LobbyTestEnv& env, std::string_view name) { return *env.Object(name).GetComponent<mg::Sprite>(); }

// A lobby on a save of a new account changed by `tweak`.
template <class F>
LobbyScene& Start(LobbyTestEnv& env, F tweak)
{
    Account a = env.m_Data.NewAccount();
    tweak(a);
    env.WriteSave(a);
    return env.StartLobby();
}

}  // namespace

TEST(LobbyWorkshop, StatBoxComparesTheDrivenTankHigherLowerAndEqual)
{
    LobbyTestEnv env;
    Start(env, [](Account&) {});
    ASSERT_TRUE(env.Do("press btn_GarageButton")) << env.Error();
    // The driven Sproutling: hit points 130, attack 75, accuracy 62.5, move speed 35, fire speed 20.
    struct Case {
        int32_t nHP, nAttack;
        float fAccuracy, fMove, fFire;
        std::string strAttack, strArmor, strAccuracy;
        float fAttack1, fAttack2, fArmor1, fArmor2;
        glm::vec4 colour;
    };
    const Case cases[] = {
        {200, 100, 70.0f, 40.0f, 25.0f, "[ffffff]75  >>  [00ff00]100", "[ffffff]130  >>  [00ff00]200",
         "[ffffff]62.50  >>  [00ff00]70.00", 75 / 800.0f, 100 / 800.0f, 130 / 1000.0f, 200 / 1000.0f, kRise},
        {100, 50, 60.0f, 30.0f, 15.0f, "[ffffff]75  >>  [ff0000]50", "[ffffff]130  >>  [ff0000]100",
         "[ffffff]62.50  >>  [ff0000]60.00", 50 / 800.0f, 75 / 800.0f, 100 / 1500.0f, 130 / 1500.0f, kFall},
        {130, 75, 62.5f, 35.0f, 20.0f, "[ffffff]75", "[ffffff]130", "[ffffff]62.50", 75 / 800.0f, 75 / 800.0f,
         130 / 1000.0f, 130 / 1000.0f, kRise},
    };
    LobbyWorkshop& w = env.Lobby().Workshop();
    for (const Case& c : cases) {
        w.SetStatBox(c.nHP, c.nAttack, c.fAccuracy, c.fMove, c.fFire);
        EXPECT_EQ(env.Text("m_lbAttackStat1"), c.strAttack);
        EXPECT_EQ(env.Text("m_lbArmorStat1"), c.strArmor);
        EXPECT_EQ(env.Text("m_lbAccuracyStat1"), c.strAccuracy);
        EXPECT_FLOAT_EQ(Bar(env, "m_sprAttackStat1").FillAmount(), c.fAttack1) << c.strAttack;
        EXPECT_FLOAT_EQ(Bar(env, "m_sprAttackStat2").FillAmount(), c.fAttack2) << c.strAttack;
        EXPECT_FLOAT_EQ(Bar(env, "m_sprArmorStat1").FillAmount(), c.fArmor1) << c.strArmor;
        EXPECT_FLOAT_EQ(Bar(env, "m_sprArmorStat2").FillAmount(), c.fArmor2) << c.strArmor;
        EXPECT_EQ(Bar(env, "m_sprFireSpeedStat1").Color(), kWhite);
        EXPECT_EQ(Bar(env, "m_sprFireSpeedStat2").Color(), c.colour) << c.strAttack;
    }
    // Bars never run past full, whatever the stats.
    w.SetStatBox(100000, 100000, 1000.0f, 1000.0f, 1000.0f);
    EXPECT_EQ(Bar(env, "m_sprAttackStat2").FillAmount(), 1.0f);
    EXPECT_EQ(env.Text("m_lbStatName_1"), "Durability");
}

TEST(LobbyGarage, TheGemQuestionNamesTankAndPriceAndYesBuysOnlyWhatIsStillForSale)
{
    LobbyTestEnv env;
    Start(env, [](Account& a) { a.SetCash(1000); });
    ASSERT_TRUE(env.Do("press btn_GarageButton")) << env.Error();
    ASSERT_TRUE(env.Do("press m_objTankGarageList/#10")) << env.Error();  // Emberleaf, 900 gems
    ASSERT_TRUE(env.Do("press m_btnTankacquireBtn")) << env.Error();
    EXPECT_EQ(env.Text("m_lbMessage"), "Emberleaf (900 Gems)\nDo you want to buy it?");
    EXPECT_FALSE(env.GetAccount().m_bOpenTank[10]);
    // Owned by other means while the question was up (a box of pieces): the Yes takes nothing.
    env.GetAccount().m_bOpenTank[10] = true;
    ASSERT_TRUE(env.Do("press btn_Yes")) << env.Error();
    EXPECT_EQ(env.GetAccount().GetCash(), 1000);
}

TEST(LobbyGarage, MendedRefusals)
{
    LobbyTestEnv env;
    Start(env, [](Account& a) {
        a.GetPlayer(0).SetLevel(5);
        a.GetPlayer(0).AddPiece(1000);
        a.GetPlayer(0).m_nPartsLevel[0] = 7;
    });
    ASSERT_TRUE(env.Do("press btn_GarageButton")) << env.Error();
    auto& garage = env.Menu<LobbyGarageMenu>();

    // A tier-up at tier 5 takes no pieces and resets no part, but still refreshes and saves.
    env.TakeSounds();
    garage.OnPressTierupTank();
    EXPECT_EQ(env.GetAccount().GetPlayer(0).GetPiece(), 1000);
    EXPECT_EQ(env.GetAccount().GetPlayer(0).GetPartsLevel(0), 7);
    EXPECT_EQ(env.TakeSounds(), std::vector<std::string>{"Sound/snd_ui_subbtn"});
    EXPECT_EQ(env.ReadSave().GetPlayer(0).GetPiece(), 1000);
    EXPECT_EQ(env.Text("m_lbTankPiece"), "1000/160");

    // A row whose name the catalogue does not know shows slot 0 with slot 0's own tank: the action
    // button then cannot hand out the tank shown before.
    ASSERT_TRUE(env.Do("press m_objTankGarageList/#3")) << env.Error();
    env.Object("m_objTankGarageList/#3/lb_Name").GetComponent<mg::Label>()->SetText("Nobody");
    ASSERT_TRUE(env.Do("press m_objTankGarageList/#3")) << env.Error();
    EXPECT_EQ(env.Lobby().Workshop().m_nTankSelectID, 1001);
    EXPECT_EQ(env.Lobby().Workshop().m_nTankSelectIndex, 0);
    EXPECT_EQ(env.Text("m_lbTankacquireBtn"), "Driving");

    // The list's only children are its thirty rows; clearing takes them all.
    GarageTankAddList& list = garage.m_GarageTankAddList;
    EXPECT_EQ(list.GetInventoryCount(), 30);
    EXPECT_EQ(env.Object("m_objTankGarageList/#29").Name(), "m_objGarageList_29");
    list.RemoveAllInventoryList();
    env.Frame();
    EXPECT_EQ(list.GetInventoryCount(), 0);
    EXPECT_EQ(list.m_nItemCount, 0);
}

TEST(LobbyGarage, OutOfRangeValuesReadByTheirAnyOtherRows)
{
    LobbyTestEnv env;
    Start(env, [](Account& a) {
        a.m_nSelectTankSlot = 31;  // reads as slot 0
        a.m_bOpenTank[1] = true;
        a.GetPlayer(1).SetLevel(9);
        a.GetPlayer(1).AddPiece(500);
        a.GetPlayer(0).m_nPartsLevel[1] = 15;
    });
    ASSERT_TRUE(env.Do("press btn_GarageButton")) << env.Error();
    EXPECT_EQ(env.Text("m_lbTankacquireBtn"), "Driving");
    EXPECT_EQ(env.Text("m_objTankGarageList/#0/lb_Status"), "Driving");
    ASSERT_TRUE(env.Do("press m_objTankGarageList/#1")) << env.Error();
    EXPECT_EQ(env.Text("m_lbTankPiece"), "500/20");  // tier 9: the owned factor of any other tier, x2
    EXPECT_FALSE(env.Enabled("m_btnTierUp"));        // never above tier 4
    EXPECT_EQ(env.Text("m_objTankGarageList/#1/lb_Tier"), "Tier.9");
    ASSERT_TRUE(env.Do("press m_btnMenuBack")) << env.Error();

    ASSERT_TRUE(env.Do("press btn_UpgradeButton")) << env.Error();
    ASSERT_TRUE(env.Do("press btn_Turret")) << env.Error();
    EXPECT_EQ(env.Text("m_lbUpgradeInfoLevel"), "Level : 15");
    EXPECT_EQ(env.Text("m_lbTankacquireBtn"), "Max Level");
    EXPECT_EQ(env.Text("m_lbAccuracyStat1"), "[ffffff]62.50");
}

TEST(LobbyUpgrade, APurchaseQuotesTheNewStatsAndNoGoldGoesAtTheTop)
{
    LobbyTestEnv env;
    Start(env, [](Account& a) {
        a.SetGold(100000);
        a.GetPlayer(0).m_nPartsLevel[2] = 10;
    });
    ASSERT_TRUE(env.Do("press btn_UpgradeButton")) << env.Error();
    ASSERT_TRUE(env.Do("press m_btnTankacquireBtn")) << env.Error();
    const int32_t nAttack = env.GetAccount().GetPlayer(0).GetAttack();
    EXPECT_EQ(nAttack, 78);  // 75 x 1.05
    EXPECT_EQ(env.GetAccount().GetGold(), 100000 - 1200);
    // The description is written after the stat box, so it quotes the line for the next level.
    EXPECT_EQ(env.Text("m_lbTankInfo"), "Cannon\n\nAttack\n[ffffff]78  >>  [00ff00]82");

    // At level 10 the button is disabled; pressed anyway, it takes nothing.
    ASSERT_TRUE(env.Do("press btn_Armor")) << env.Error();
    EXPECT_FALSE(env.Enabled("m_btnTankacquireBtn"));
    env.Menu<LobbyUpgradeMenu>().OnAction();
    EXPECT_EQ(env.GetAccount().GetGold(), 100000 - 1200);
    EXPECT_EQ(env.GetAccount().GetPlayer(0).GetPartsLevel(2), 10);
    EXPECT_EQ(env.Text("m_lbUpgradePartsLevel_2"), "Level 10");
}

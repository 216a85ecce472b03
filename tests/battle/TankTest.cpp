// The tank actor: hit points and speed at its start, damage, the death rule and what a death adds to
// the battle's statistics, aiming the gun, the track value, and a flipped tank.
#include "battle/Tank.h"
#include "battle/TankDrive.h"
#include "core/ContentNames.h"
#include "core/TankData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "tests/battle/TankActorFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace battletest {
namespace {

// Spawns tanks through Mine() or Enemy() in the fixture's scene, acts on them directly, and checks
// both the tank and the battle's running totals in Play(). What a tank reads at its start, such as
// the player's slot and the consumable flags, has to be set before the spawn, while hit points may
// be overwritten after it. A death pays out within the ApplyDamage call itself, but the tank's
// widgets are checked only after env.Frames has run. Loops that spawn a tank per case therefore
// end with Dead() and one frame, so that the next case starts without the last one's tank.
TEST_F(TankActor, ThePlayersTankTakesItsSlotsHitPointsAndTheArmorConsumableOnce)
{
    struct Case {
        bool bArmor;
        int nHP;
    };
    // The slot's 400 hit points are multiplied by 1.5, giving 600, and the armor consumable
    // multiplies that by 1.25, giving 750.
    for (const Case& c : {Case{false, 600}, Case{true, 750}}) {
        SCOPED_TRACE(c.bArmor);
        env.Data().GetAccount().GetPlayer().SetHP(400);
        Play().m_bUsedInvenItem[kItemArmor] = c.bArmor;
        Tank& tank = Mine();
        EXPECT_TRUE(tank.m_bIsMine);
        EXPECT_EQ(tank.HP, c.nHP);
        EXPECT_EQ(tank.MaxHP, c.nHP);
        EXPECT_FALSE(Play().m_bUsedInvenItem[kItemArmor]);
        EXPECT_FALSE(tank.m_objHPBar->ActiveSelf());  // no floating widgets over the player's own tank
        EXPECT_NE(tank.m_nID, 0);
        tank.Dead();
        env.Frames(1);
    }
}

TEST_F(TankActor, AnEnemyTakesItsStatsFromTheCatalogueAndLabelsItself)
{
    Tank& tank = Enemy();
    EXPECT_TRUE(tank.m_bEnemy);
    EXPECT_EQ(tank.m_strName, "Thistle");
    const int id = env.Data().GetTankData().GetID("Thistle");
    const int tier = env.Data().GetTankData().GetLevel(id);
    // The product is cut to a whole number, not rounded, so the expectation has to cast the same
    // way.
    EXPECT_EQ(tank.MaxHP, static_cast<int>(env.Data().GetPartsLevelUpAbility(id, tier, 2, 1) * 1.5f));
    EXPECT_FLOAT_EQ(tank.TankSpeed, env.Data().GetPartsLevelUpAbility(id, tier, 3, 1) / 7.0f);
    ASSERT_TRUE(tank.m_lbName);
    EXPECT_EQ(tank.m_lbName->Text(), std::string(kEnemyMark) + "Thistle");
}

TEST_F(TankActor, AnEnemysDeathAddsItsRewardsByMode)
{
    // Wave mode: tier 2 in wave 5 scores 300 and tier x (0..199) gold, tier x (0..9) cash.
    env.Data().m_nBattleMode = BattleMode::ULTIMATE;
    Play().m_nWave = 5;
    Tank& wave = Enemy();
    wave.SetTier(2);
    // The plain int overload adds no score for the hit, so the 300 below is the death's alone:
    // tier 2 x 150.
    wave.ApplyDamage(wave.HP);
    EXPECT_EQ(Play().m_nScore, 300);
    // The draws are random, so only their bounds are fixed: 2 x 199 = 398 gold and 2 x 9 = 18
    // cash, with the gold a multiple of the tier.
    EXPECT_EQ(Play().m_nGolds % 2, 0);
    EXPECT_LE(Play().m_nGolds, 398);
    EXPECT_LE(Play().m_nGems, 18);
    EXPECT_EQ(Play().m_nKills, 1);
    EXPECT_EQ(Play().GetEnemyDestructCount(), 1);

    // Campaign 2 (mission index 25): 450 full hit points give 900 score, 225 gold, 15 cash.
    Play() = PlayData{};
    env.Data().m_nBattleMode = BattleMode::CAMPAIGN;
    Play().m_nStage = 25;
    Tank& campaign = Enemy({20, 0, 300});
    // MaxHP is set along with HP because the rewards follow the full hit points: 450 x 2 score,
    // 450 / 2 gold for campaign 2, 450 / 30 cash.
    campaign.HP = campaign.MaxHP = 450;
    campaign.ApplyDamage(450);  // exactly 0 kills
    EXPECT_EQ(Play().m_nScore, 900);
    EXPECT_EQ(Play().m_nGolds, 225);
    EXPECT_EQ(Play().m_nGems, 15);
    EXPECT_TRUE(campaign.Owner().IsDestroyed());
}

TEST_F(TankActor, ATankTakesItsBarAndLabelWithItHoweverItGoes)
{
    env.Data().m_nBattleMode = BattleMode::CAMPAIGN;
    mg::GameObject* labels = env.Scene().Find("UI Root/TankLabels");
    ASSERT_NE(labels, nullptr);
    const int before = labels->GetTransform().ChildCount();
    // Holds copies of the tank's references, so they can still be tested once the tank is gone; a
    // reference turns false when its object is destroyed.
    struct Widgets {
        mg::Ref<mg::GameObject> bar, name;
    };
    const auto widgets = [](const Tank& tank) {
        EXPECT_TRUE(tank.m_objHPBar);
        EXPECT_TRUE(tank.m_objName);
        return Widgets{tank.m_objHPBar, tank.m_objName};
    };

    Tank& killed = Enemy();
    const Widgets ofKilled = widgets(killed);
    killed.ApplyDamage(killed.HP);
    env.Frames(1);
    EXPECT_FALSE(ofKilled.bar);
    EXPECT_FALSE(ofKilled.name);

    // Removed without dying, as a battle's end clears its field.
    Tank& removed = Enemy({20, 0, 300});
    const Widgets ofRemoved = widgets(removed);
    env.Scene().Destroy(removed.Owner());
    env.Frames(1);
    EXPECT_FALSE(ofRemoved.bar);
    EXPECT_FALSE(ofRemoved.name);
    EXPECT_EQ(labels->GetTransform().ChildCount(), before);
}

TEST_F(TankActor, ADeadTankIgnoresTheSecondHitOfItsDeathFrame)
{
    env.Data().m_nBattleMode = BattleMode::CAMPAIGN;
    Tank& tank = Enemy();
    tank.HP = 10;
    // Unlike the int overload, a pack also scores its damage in campaign mode, which is the 10 in
    // the final sum.
    const DamagePack pack{10, {}};
    tank.Owner().SendMessage("ApplyDamage", pack);  // to exactly 0: dies
    tank.Owner().SendMessage("ApplyDamage", pack);  // same frame, still in the scene
    tank.ApplyDamage(5);
    // Hits after the death are dropped whole: HP stays at 0 instead of falling to -10 and then
    // -15, and nothing is paid twice.
    EXPECT_EQ(tank.HP, 0);
    EXPECT_EQ(Play().m_nKills, 1);
    EXPECT_EQ(Play().GetEnemyDestructCount(), 1);
    EXPECT_EQ(Play().m_nScore, 10 + tank.MaxHP * 2);  // one hit's score, one death's
}

TEST_F(TankActor, TheRepairConsumableRevivesThePlayersTankOnce)
{
    Tank& tank = Mine();
    // An odd maximum shows the rounding: the revive gives 301 / 2 = 150, and the 99 points of
    // damage beyond zero are not carried over.
    tank.HP = tank.MaxHP = 301;
    Play().m_bUsedInvenItem[kItemRepair] = true;
    tank.ApplyDamage(400);
    EXPECT_EQ(tank.HP, 150);
    EXPECT_FALSE(Play().m_bUsedInvenItem[kItemRepair]);
    EXPECT_FALSE(tank.IsDead());
    tank.ApplyDamage(DamagePack{150, {}});
    EXPECT_TRUE(tank.IsDead());
    EXPECT_EQ(env.Data().m_nGameState, GameState::GAMEOVER);
    EXPECT_EQ(Play().GetFriendDestructCount(), 1);
}

TEST_F(TankActor, TheGunPointsAtTargetsAboveAndBelowIt)
{
    for (float dy : {10.0f, -10.0f, -3.0f, 0.0f}) {  // target height above the gun, 10 ahead
        SCOPED_TRACE(dy);
        Tank& tank = Enemy();
        const mg::Transform& gun = tank.MainGun->GetTransform();
        const glm::vec3 target = gun.Position() + glm::vec3(0, dy, 10);
        // Aim turns the gun by a limited step per call, so it is repeated until the gun settles;
        // no frame runs meanwhile, so the tank stays put.
        for (int i = 0; i < 600; ++i)
            tank.Aim(target);
        const glm::vec3 muzzle = gun.Rotation() * glm::vec3(0, -1, 0);  // the barrel runs along -Y
        // A dot product of 0.9995 allows the barrel to be about 1.8 degrees off the target.
        EXPECT_GT(glm::dot(muzzle, glm::normalize(target - gun.Position())), 0.9995f);
        EXPECT_LT(tank.AimingAngle, 0.5f);
        tank.Dead();
        env.Frames(1);
    }
}

TEST_F(TankActor, TheTrackValueFollowsTheDrive)
{
    struct Case {
        glm::vec2 move;
        float v;
    };
    Tank& tank = Enemy();
    mg::MeshRenderer* tracks =
        tank.Owner().GetTransform().Find(ContentNames::TRACKS)->Owner().GetComponent<mg::MeshRenderer>();
    ASSERT_NE(tracks, nullptr);
    const float dt = 1.0f / 60.0f;
    // Reverse gives the same -1 as forward, and a turn to the right gives 1 even while driving
    // ahead.
    for (const Case& c : {Case{{0, 1}, -1}, Case{{0, -1}, -1}, Case{{1, 0}, 1}, Case{{-1, 0}, -1}, Case{{1, 1}, 1}}) {
        // Folds the move into one distinct number for the failure message: {1, 1} reads 11, {-1,
        // 0} reads -10.
        SCOPED_TRACE(c.move.x * 10 + c.move.y);
        // The offset accumulates from move to move, so each case measures only its own change,
        // 1/60 either way.
        const float before = tracks->TextureOffset().x;
        tank.Move(c.move);
        EXPECT_NEAR(tracks->TextureOffset().x - before, c.v * dt, 1e-5f);
    }
}

TEST_F(TankActor, AFlippedTankNeitherDrivesNorTurnsAndLosesThreeAFrame)
{
    Tank& tank = Enemy();
    tank.HP = 100;
    mg::Transform& t = tank.GetTransform();
    // Destroys the component alone, not its owner, so the tank stays in the scene.
    if (TankDrive* drive = tank.Owner().GetComponent<TankDrive>())
        env.Scene().Destroy(*drive);               // lying still, not falling
    t.SetRotation(mg::QuatFromEuler({0, 0, 50}));  // on its side, past 45.6 degrees
    const glm::vec3 at = t.Position();
    const glm::quat facing = t.Rotation();
    tank.Move({1, 1});
    tank.MoveTo(t);
    EXPECT_EQ(t.Position(), at);
    EXPECT_EQ(t.Rotation(), facing);
    env.Frames(2);
    // Two frames at 3 points each take 100 down to 94; the refused moves cost nothing.
    EXPECT_EQ(tank.HP, 94);
}

}  // namespace
}  // namespace battletest

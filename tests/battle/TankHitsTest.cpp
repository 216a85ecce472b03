// Where a shot lands: the hull, a weak spot or a bare part; the player's kill count; and the wreck a
// tank leaves.
#include "battle/HitMultiplier.h"
#include "battle/TankGame.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "tests/battle/TankActorFixture.h"

#include <glm/geometric.hpp>

namespace battletest {
namespace {

// A weapon's delivery: the message goes to the object owning the collider the ray strikes.
mg::GameObject* Shoot(BattleTestEnv& env, const glm::vec3& from, const glm::vec3& at, int damage,
                      mg::GameObject* shooter)
{
    env.m_Game.GetPhysics().SyncTransforms();
    const auto hit = env.m_Game.GetPhysics().Raycast(from, glm::normalize(at - from), 60);
    EXPECT_TRUE(hit.has_value());
    if (!hit)
        return nullptr;
    hit->object->SendMessage("ApplyDamage", DamagePack{damage, shooter});
    return hit->object;
}

// The middle of a weak spot's box, in the world.
glm::vec3 SpotCentre(const Tank& tank, std::string_view spot)
{
    const mg::Transform* t = tank.GetTransform().Find(spot);
    EXPECT_NE(t, nullptr) << spot;
    const auto* box = t ? t->Owner().GetComponent<mg::BoxCollider>() : nullptr;
    return box ? t->TransformPoint(box->Center()) : tank.GetTransform().Position();
}

// Down onto the engine deck.
mg::GameObject* ShootEngine(BattleTestEnv& env, const Tank& tank, int damage, mg::GameObject* shooter)
{
    const glm::vec3 at = SpotCentre(tank, ContentNames::WEAK_SPOT_ENGINE);
    return Shoot(env, at + tank.GetTransform().Up() * 20.0f, at, damage, shooter);
}

TEST_F(TankActor, AShotCostsWhatTheStruckColliderSays)
{
    env.Data().m_nBattleMode = BattleMode::CAMPAIGN;
    Tank& mine = Mine(Field(0, 0));
    Tank& tank = Enemy(Field(0, 40));
    const mg::Transform& t = tank.GetTransform();
    const glm::vec3 engine = SpotCentre(tank, ContentNames::WEAK_SPOT_ENGINE);
    const glm::vec3 ring = SpotCentre(tank, ContentNames::WEAK_SPOT_RING);
    const glm::vec3 hull = t.TransformPoint({0, 1.2f, 0});
    const struct {
        const char* what;
        glm::vec3 from, at;
        std::string_view struck;  // the object the message reaches
        int cost, score;
        bool bBar;
    } shots[] = {
        {"hull front", hull + t.Forward() * 20.0f, hull, tank.Owner().Name(), 15, 15, true},
        {"engine deck", engine + t.Up() * 20.0f, engine, ContentNames::WEAK_SPOT_ENGINE, 30, 0, false},
        {"turret ring", ring + t.Right() * 20.0f, ring, ContentNames::WEAK_SPOT_RING, 22, 0, false},  // 15 x 1.5
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.what);
        tank.m_bDamage = false;
        const int hp = tank.HP, score = Play().m_nScore;
        const mg::GameObject* struck = Shoot(env, s.from, s.at, 15, &mine.Owner());
        ASSERT_NE(struck, nullptr);
        EXPECT_EQ(struck->Name(), s.struck);
        EXPECT_EQ(hp - tank.HP, s.cost);
        EXPECT_EQ(Play().m_nScore - score, s.score);
        EXPECT_EQ(tank.m_bDamage, s.bBar);
        EXPECT_EQ(tank.LatestHit.Get(), &mine.Owner());
    }
    // A part without a collider of its own or a hit zone takes nothing.
    const int hp = tank.HP;
    tank.Turret->SendMessage("ApplyDamage", DamagePack{15, &mine.Owner()});
    EXPECT_EQ(tank.HP, hp);
}

TEST_F(TankActor, AFatalHitOnAWeakSpotRunsTheDeathRuleOnce)
{
    env.Data().m_nBattleMode = BattleMode::CAMPAIGN;
    // The player's own tank: its hit zones know it, so the repair consumable revives it.
    Tank& mine = Mine(Field(0, 0));
    Play().m_bUsedInvenItem[kItemRepair] = true;
    mine.HP = mine.MaxHP = 301;
    ShootEngine(env, mine, 200, nullptr);  // 400 on the engine
    EXPECT_FALSE(mine.IsDead());
    EXPECT_EQ(mine.HP, 150);
    EXPECT_FALSE(Play().m_bUsedInvenItem[kItemRepair]);

    // An enemy dies once, however many hits arrive in its last frame.
    Tank& enemy = Enemy(Field(0, 40));
    enemy.HP = 20;
    mg::GameObject* spot = ShootEngine(env, enemy, 10, &mine.Owner());
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(enemy.IsDead());
    spot->SendMessage("ApplyDamage", DamagePack{10, &mine.Owner()});  // a second shell, same frame
    EXPECT_EQ(enemy.HP, 0);
    EXPECT_EQ(Play().m_nKills, 1);
    EXPECT_EQ(Play().GetEnemyDestructCount(), 1);
}

// The battle manager as the kill count sees it: the tank its controller drives.
struct StandInManager : BattleManager {
    mg::Ref<Tank> target;
    Tank* TargetTank() const override { return target.Get(); }
};

TEST_F(TankActor, OnlyThePlayersKillsRaiseTheKillCount)
{
    env.Data().m_nBattleMode = BattleMode::CAMPAIGN;
    TankGame& game = env.m_Game.GetTankGame();
    Tank& mine = Mine(Field(0, 0));
    Tank& ally = Ally(Field(10, 0));
    auto& manager = env.Scene().CreateObject("GameManager").AddComponent<StandInManager>();
    const struct {
        const char* what;
        Tank* shooter;
        bool bManager, bTarget;
        int score;
    } kills[] = {
        {"by the player", &mine, true, true, 1},
        {"by an ally", &ally, true, true, 0},
        {"with no battle manager", &mine, false, true, 0},
        {"with no tank under control", &mine, true, false, 0},
    };
    for (const auto& k : kills) {
        SCOPED_TRACE(k.what);
        game.PlayerScore = 0;
        game.TankGameManager = k.bManager ? &manager : nullptr;
        manager.target = k.bTarget ? &mine : nullptr;
        const int kills = Play().m_nKills;
        Tank& enemy = Enemy(Field(0, 60));
        enemy.ApplyDamage(DamagePack{enemy.HP, &k.shooter->Owner()});
        EXPECT_EQ(game.PlayerScore, k.score);
        EXPECT_EQ(Play().m_nKills, kills + 1);  // every kill counts for the rewards
        env.Frames(1);
    }
}

TEST_F(TankActor, ADeadTankLeavesABurningWreckThatGoesAfterTwentySeconds)
{
    env.Data().m_nBattleMode = BattleMode::CAMPAIGN;
    Tank& tank = Enemy(Field(0, 40));
    const glm::vec3 at = tank.GetTransform().Position();
    const glm::quat facing = tank.GetTransform().Rotation();
    tank.ApplyDamage(tank.HP);
    env.Frames(1);
    const std::string name = ContentNames::WreckRootName("Thistle");  // Enemy_0's model
    const mg::Ref<mg::GameObject> wreck = env.Scene().Find(name);
    ASSERT_TRUE(wreck) << name;
    EXPECT_LT(glm::length(wreck->GetTransform().Position() - at), 1e-3f);
    EXPECT_GT(std::abs(glm::dot(wreck->GetTransform().Rotation(), facing)), 0.9999f);
    EXPECT_TRUE(wreck->GetComponentsInChildren<mg::Collider>(true).empty());

    // A paused battle keeps it; game time takes it.
    mg::Time& time = env.m_Game.GetTime();
    time.SetTimeScale(0);
    env.Frames(30);
    EXPECT_TRUE(wreck);
    time.SetTimeScale(10);
    env.Frames(114);  // 19 game seconds
    EXPECT_TRUE(wreck);
    env.Frames(8);
    EXPECT_FALSE(wreck);
    time.SetTimeScale(1);
}

TEST_F(TankActor, ATankFromThePoolGoesBackToItWhenItDiesAndComesBackWhole)
{
    mg::ObjectPool& pool = env.Scene().Pool();
    const std::string path = ContentNames::EnemyTemplatePath(0);
    mg::GameObject* obj = pool.Take(path, Field(0, 40), glm::quat(1, 0, 0, 0));
    ASSERT_NE(obj, nullptr);
    env.Frames(1);
    Tank& tank = *obj->GetComponent<Tank>();
    ASSERT_TRUE(pool.Owns(*obj));
    ASSERT_FALSE(obj->IsDestroyed());
    const int kills = Play().m_nKills;
    tank.ApplyDamage(DamagePack{tank.HP, nullptr});
    EXPECT_FALSE(obj->IsDestroyed());
    env.Frames(1);
    EXPECT_EQ(Play().m_nKills, kills + 1);  // "OnDead" and the rewards as for any death
    EXPECT_FALSE(obj->IsDestroyed());
    EXPECT_FALSE(obj->ActiveInHierarchy());

    ASSERT_EQ(pool.Take(path, Field(0, 40), glm::quat(1, 0, 0, 0)), obj);
    env.Frames(1);
    EXPECT_FALSE(tank.IsDead());
    EXPECT_EQ(tank.HP, tank.MaxHP);
}

}  // namespace
}  // namespace battletest

// The tank AI in one headless battle on World_01: whom it picks, how it spreads its aim, a plan that
// ends as it starts, cover that keeps it from firing, switching it off and on in the middle of a
// burst, and destinations off the navigation mesh. Tanks come in by the `spawn` command.
#include "battle/BattleDump.h"
#include "battle/BattleLog.h"
#include "battle/Tank.h"
#include "battle/TankAI.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/weapons/Weapons.h"
#include "tests/battle/BattleTestEnv.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace battletest {
namespace {

// The target of a tank's AI as the battle line names it ("" for none).
std::string TargetOf(BattleTestEnv& env, const std::string& ref)
{
    const auto line = nlohmann::json::parse(DumpBattle(env.Scene()));
    for (const auto& tank : line["battle"]["tanks"])
        if (tank["ref"] == ref)
            return tank["ai"]["currentTarget"].is_null() ? "" : tank["ai"]["currentTarget"].get<std::string>();
    return "no tank " + ref;
}

TEST(TankAITargets, EnemiesGoForMercenariesFirstAndAlliesForTheNearestEnemy)
{
    struct Case {
        const char* what;
        std::vector<std::string> spawns;  // the last one is the AI asked about
        std::string hunter, target;
    };
    const Case cases[] = {
        {"a mercenary far off before the player close by", {"friend 1002 0 150 idle", "enemy 0 0 12"}, "@2", "@1"},
        {"the player when no mercenary is left", {"enemy 0 0 12"}, "@1", "player"},
        {"an ally picks the nearer of two enemies",
         {"enemy 0 -30 90 idle", "enemy 1 25 45 idle", "friend 1002 20 0"},
         "@3",
         "@2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleTestEnv fresh;
        ASSERT_TRUE(fresh.m_bBuilt);
        ASSERT_TRUE(fresh.Do("battle campaign:0 spawners=off")) << fresh.Error();
        for (const std::string& s : c.spawns)
            ASSERT_TRUE(fresh.Do("spawn " + s)) << fresh.Error();
        EXPECT_EQ(TargetOf(fresh, c.hunter), c.target);
        // Its guns hunt the same tags.
        const Tank* hunter = BattleLog::Of(fresh.Scene()).Find(c.hunter);
        ASSERT_TRUE(hunter && hunter->weapon);
        EXPECT_EQ(hunter->weapon->TargetTags(), hunter->Owner().GetComponent<TankAI>()->TargetTag);
    }
}

struct TankAITest : ::testing::Test {
    BattleTestEnv env;
    uint64_t m_nShotCursor = 0;

    void SetUp() override
    {
        ASSERT_TRUE(env.m_bBuilt);
        ASSERT_TRUE(env.Do("battle campaign:0 spawners=off")) << env.Error();
        m_nShotCursor = env.m_Game.GetAudio().StartedCursor();
    }
    void Spawn(const std::string& args) { ASSERT_TRUE(env.Do("spawn " + args)) << env.Error(); }
    Tank& Ref(const std::string& ref)
    {
        Tank* tank = BattleLog::Of(env.Scene()).Find(ref);
        EXPECT_NE(tank, nullptr) << ref;
        return *tank;
    }
    TankAI& AI(const std::string& ref) { return *Ref(ref).Owner().GetComponent<TankAI>(); }
    // Cannon and machine-gun shots heard since the last call.
    int Shots()
    {
        int n = 0;
        for (const std::string& clip : env.m_Game.GetAudio().StartedSince(m_nShotCursor))
            n += clip.starts_with("Sound/snd_tank_cannon") || clip.starts_with("Sound/snd_tank_mg");
        m_nShotCursor = env.m_Game.GetAudio().StartedCursor();
        return n;
    }
    // Four walls around the player's tank, `reach` from it on each side.
    void WallIn(float reach)
    {
        const glm::vec3 at = Ref("player").GetTransform().Position();
        const struct {
            glm::vec3 offset, size;
        } walls[] = {{{0, 3, reach}, {2 * reach + 2, 6, 1}},
                     {{0, 3, -reach}, {2 * reach + 2, 6, 1}},
                     {{reach, 3, 0}, {1, 6, 2 * reach}},
                     {{-reach, 3, 0}, {1, 6, 2 * reach}}};
        for (const auto& w : walls) {
            mg::GameObject& wall = env.Scene().CreateObject("TestWall");
            wall.GetTransform().SetPosition(at + w.offset);
            wall.AddComponent<mg::BoxCollider>().SetSize(w.size);
        }
    }
};

TEST_F(TankAITest, APlanOfLengthZeroDrawsAnotherAimWithinTheSpreadEveryFrame)
{
    Spawn("enemy 0 0 20");
    TankAI& ai = AI("@1");
    ASSERT_EQ(ai.FiringSpread, 500);
    ai.PatrolDurationMax = 1;  // every plan from the next on is 0 seconds long
    ai.aiTime = 0;
    ai.aiMoveState = 0;
    const mg::Transform& target = Ref("player").GetTransform();
    const mg::Transform& self = Ref("@1").GetTransform();
    glm::vec3 lo(1e9f), hi(-1e9f);
    std::set<float> draws;
    constexpr int kFrames = 300;
    for (int i = 0; i < kFrames; ++i) {
        const float d2 = glm::distance(self.Position(), target.Position());
        env.Frames(1);
        ASSERT_EQ(ai.aiMoveState, 0) << "the plan ended in the frame it was chosen";
        // Up by a thousandth of the distance plus up to half a unit; up to half a unit either side.
        const glm::vec3 off = ai.aimAround - glm::vec3(0, d2 * 0.001f, 0);
        lo = glm::min(lo, off);
        hi = glm::max(hi, off);
        draws.insert(ai.aimAround.x);
    }
    EXPECT_GE(lo.x, -0.5f);
    EXPECT_LT(hi.x, 0.5f);
    EXPECT_GE(lo.z, -0.5f);
    EXPECT_LT(hi.z, 0.5f);
    EXPECT_GE(lo.y, -0.001f);
    EXPECT_LT(hi.y, 0.501f);
    // Drawn anew each frame, across the whole range.
    EXPECT_GT(draws.size(), size_t(kFrames * 0.8));
    EXPECT_LT(lo.x, -0.4f);
    EXPECT_GT(hi.x, 0.4f);
    EXPECT_GT(hi.y, 0.4f);
}

TEST_F(TankAITest, ATankBehindCoverNeverFiresButKeepsMoving)
{
    // In the open, at this range, it fires within seconds (the test below).
    Spawn("enemy 0 0 15");
    WallIn(6);
    const mg::Transform& enemy = Ref("@1").GetTransform();
    float travelled = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        const glm::vec3 before = enemy.Position();
        env.Frames(1);
        travelled += glm::distance(before, enemy.Position());
    }
    EXPECT_EQ(AI("@1").currentTarget.Get(), &Ref("player").Owner());
    EXPECT_EQ(Shots(), 0);
    EXPECT_GT(travelled, 5.0f);
}

TEST_F(TankAITest, SwitchedOffMidBurstEverythingStopsAndOnAgainItCarriesOn)
{
    Spawn("enemy 0 0 15");
    TankAI& ai = AI("@1");
    for (int i = 0; i < 60 * 30 && ai.aiFireTime < 0.5f; ++i)
        env.Frames(1);
    ASSERT_GT(ai.aiFireTime, 0.5f) << "no burst in 30 seconds";
    // The machine gun, ready again once the pause is over: the cannon may still be reloading then.
    ASSERT_NE(Ref("@1").weapon.Get(), nullptr);
    Ref("@1").weapon->SetCurrentIndex(1);
    ASSERT_TRUE(env.Do("ai @1 off")) << env.Error();
    Shots();
    const mg::Transform& tank = Ref("@1").GetTransform();
    const mg::Transform& agent = ai.navigator->GetTransform();
    const glm::vec3 at = tank.Position(), agentAt = agent.Position(), goal = ai.positionAround;
    const float plan = ai.aiTime, burst = ai.aiFireTime, delay = ai.aiFireDelay;
    env.Frames(60 * 4);
    EXPECT_EQ(Shots(), 0);
    EXPECT_EQ(tank.Position(), at);
    EXPECT_EQ(agent.Position(), agentAt) << "its agent stopped too";
    EXPECT_EQ(ai.aiTime, plan);
    EXPECT_EQ(ai.aiFireTime, burst);
    EXPECT_EQ(ai.aiFireDelay, delay);
    EXPECT_EQ(ai.positionAround, goal);

    ASSERT_TRUE(env.Do("ai @1 on")) << env.Error();
    env.Frames(1);
    EXPECT_FLOAT_EQ(ai.aiFireTime, burst - 1.0f / 60);  // the same burst goes on
    env.Frames(10);
    EXPECT_GT(Shots(), 0);
}

TEST_F(TankAITest, ADestinationOffTheMeshTakesTheNearestPointOrEndsThePlan)
{
    Spawn("friend 1002 0 20");  // no enemy: it patrols
    TankAI& ai = AI("@1");
    const mg::NavMesh* mesh = env.m_Game.GetNav().Mesh();
    ASSERT_NE(mesh, nullptr);
    const glm::vec3 at = Ref("@1").GetTransform().Position();

    // High above the ground beside the tank: down onto the mesh, and on its way there.
    const glm::vec3 above = at + glm::vec3(15, 40, 15);
    ASSERT_FALSE(mesh->NearestPoint(above).has_value());
    ai.positionAround = above;
    ai.aiMoveState = 1;
    ai.aiTime = 10;
    env.Frames(1);
    EXPECT_LT(ai.positionAround.y, at.y + 5);
    EXPECT_NEAR(ai.positionAround.x, above.x, 3.0f);
    EXPECT_NEAR(ai.positionAround.z, above.z, 3.0f);
    ASSERT_TRUE(mesh->NearestPoint(ai.positionAround).has_value());
    EXPECT_EQ(ai.navigator->Destination(), ai.positionAround);
    EXPECT_EQ(ai.aiMoveState, 1);

    // Nowhere near anything walkable: the plan runs out and the next frame draws a new one.
    const glm::vec3 away = at + glm::vec3(5000, 0, 5000);
    ai.positionAround = away;
    ai.aiTime = 10;
    env.Frames(1);
    EXPECT_EQ(ai.aiMoveState, 0);
    EXPECT_LE(ai.aiTime, 0);
    env.Frames(1);
    EXPECT_NE(ai.positionAround, away);
    EXPECT_LT(glm::distance(ai.positionAround, at), 200.0f);
}

}  // namespace
}  // namespace battletest

// The battle's commands in one headless run: what `battle` and `spawn` make, what the log keeps of
// a tank after it is gone, and the approach cue's re-arming as an enemy leaves and returns.
#include "battle/BattleDump.h"
#include "battle/BattleLog.h"
#include "battle/Tank.h"
#include "core/ContentNames.h"
#include "core/SoundPaths.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "tests/battle/BattleTestEnv.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace battletest {
namespace {

struct BattleCommands : ::testing::Test {
    BattleTestEnv env;
    BattleLog& Log() { return BattleLog::Of(env.Scene()); }
    Tank& Ref(const std::string& ref)
    {
        Tank* tank = Log().Find(ref);
        EXPECT_NE(tank, nullptr) << ref;
        return *tank;
    }
    void SetUp() override { ASSERT_TRUE(env.m_bBuilt); }
};

TEST_F(BattleCommands, TanksStandWhereTheyWereAskedForAndTheLogOutlivesThem)
{
    ASSERT_TRUE(env.Do("battle wave:2:7 items=1,3 spawners=off")) << env.Error();
    EXPECT_EQ(env.ActiveScene(), "World_03");
    EXPECT_TRUE(Log().m_bSpawnersIdle);
    ASSERT_TRUE(env.Do("spawn enemy 4 6 30 idle")) << env.Error();
    ASSERT_TRUE(env.Do("spawn friend 1002 pod 3")) << env.Error();

    const glm::vec3 spawn = env.Scene().Find(ContentNames::PLAYER_SPAWN)->GetTransform().Position();
    Tank& enemy = Ref("@1");
    EXPECT_EQ(enemy.Owner().Name(), ContentNames::EnemyRootName(enemy.m_strName, 4));
    EXPECT_NEAR(enemy.GetTransform().Position().x, spawn.x + 6, 0.05f);
    EXPECT_NEAR(enemy.GetTransform().Position().z, spawn.z + 30, 0.5f);
    EXPECT_GT(glm::dot(enemy.GetTransform().Forward(), glm::vec3(0, 0, 1)), 0.95f);
    EXPECT_TRUE(Log().IsIdle(enemy));
    EXPECT_EQ(enemy.HP, enemy.MaxHP);  // started: its hit points are the catalogue's
    Tank& ally = Ref("@2");
    const mg::Transform& pod = env.Scene().Find(ContentNames::MercenarySpawnName(3))->GetTransform();
    EXPECT_NEAR(glm::length(ally.GetTransform().Position() - pod.Position()), 0, 0.5f);
    EXPECT_TRUE(ally.Owner().CompareTag(ContentNames::TAG_FRIEND));
    EXPECT_FALSE(Log().IsIdle(ally));

    // Killed by the ally, then freed at the frame's end: the line still has it, as it fell.
    const int maxHP = enemy.MaxHP;
    ASSERT_TRUE(env.Do("damage @1 hp @2")) << env.Error();
    EXPECT_EQ(enemy.LatestHit.Get(), &ally.Owner());
    env.Frames(2);
    EXPECT_EQ(Log().Find("@1"), nullptr);
    const auto line = nlohmann::json::parse(DumpBattle(env.Scene()))["battle"];
    const auto& tanks = line["tanks"];
    ASSERT_EQ(tanks.size(), 3u);
    EXPECT_EQ(tanks[0]["ref"], "player");
    EXPECT_EQ(tanks[1]["ref"], "@1");
    EXPECT_EQ(tanks[1]["alive"], false);
    EXPECT_EQ(tanks[1]["HP"], 0);
    EXPECT_EQ(tanks[1]["MaxHP"], maxHP);
    // The player's machine gun took item 1 as it first ran; the repair waits for a fatal hit.
    EXPECT_EQ(line["play"]["m_bUsedInvenItem"], nlohmann::json::array({3}));
    EXPECT_EQ(line["play"]["m_nBattle"], 2);
    EXPECT_FALSE(env.Do("damage @1 10"));  // gone
}

TEST_F(BattleCommands, TheApproachCueReArmsThreeSecondsAfterTheEnemyIsLeftBehind)
{
    mg::AudioSystem& audio = mg::Registry::Current().Get<mg::AudioSystem>();
    const auto voices = [&, since = audio.StartedCursor()] {
        int n = 0;
        for (const std::string& clip : audio.StartedSince(since))
            n += clip == SoundPaths::VOICE_INCOMING || clip == SoundPaths::VOICE_FALLBACK ||
                 clip == SoundPaths::VOICE_RETREAT;
        return n;
    };
    ASSERT_TRUE(env.Do("battle campaign:0 spawners=off")) << env.Error();
    ASSERT_TRUE(env.Do("spawn enemy 0 0 60 idle")) << env.Error();
    // The enemy is moved, not the player's tank, which its controller drives (and seats) every frame.
    mg::Transform& enemy = Ref("@1").GetTransform();
    const glm::vec3 home = enemy.Position();
    // Two or three seconds outside the circle and back, then more than three: one cue, then two.
    struct Step {
        float dz;
        int frames, voices;
    };
    for (const Step& s : {Step{0, 60, 1}, Step{40, 150, 1}, Step{0, 30, 1}, Step{40, 190, 1}, Step{0, 30, 2}}) {
        enemy.SetPosition(home + glm::vec3(0, 0, s.dz));
        env.Frames(s.frames);
        EXPECT_EQ(voices(), s.voices) << s.dz << " for " << s.frames << " frames";
    }
}

}  // namespace
}  // namespace battletest

// The four battle scenes: the world and the shared battle layout, reached from the loading scene.
#include "core/ContentNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "tests/battle/BattleTestEnv.h"

#include <gtest/gtest.h>

namespace battletest {
namespace {

TEST(BattleScenes, EveryWorldHasItsFieldAndTheBattleCamera)
{
    BattleTestEnv env;
    ASSERT_TRUE(env.m_bBuilt);
    for (std::string_view world : ContentNames::WORLD_NAMES) {
        SCOPED_TRACE(std::string(world));
        // One environment serves the whole loop, so each world after the first is entered from the
        // battle scene before it. The check on the active name ends the test before any lookup can
        // run against the wrong scene.
        env.Enter(std::string(world));
        ASSERT_EQ(env.ActiveScene(), world);
        mg::Scene& scene = env.Scene();
        for (std::string_view name : {ContentNames::PLAYER_SPAWN, ContentNames::ENEMY_BASE, ContentNames::PLAYER_BASE})
            EXPECT_NE(scene.Find(name), nullptr) << name;
        const mg::Camera* main = mg::Camera::Main(scene);
        // The camera is dereferenced from here on, so a missing one has to end the test instead of
        // crashing it.
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->Owner().CompareTag("MainCamera"));
        // Framed from behind the player's spawn, looking up the field.
        const mg::Transform& spawn = scene.Find(ContentNames::PLAYER_SPAWN)->GetTransform();
        EXPECT_LT(main->GetTransform().Position().z, spawn.Position().z);
        EXPECT_GT(main->GetTransform().Forward().z, 0.9f);
    }
    // Checked once after the loop, because m_Problems gathers the warnings of the whole run. The
    // message is evaluated only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(env.m_Problems.empty()) << env.m_Problems.front();
}

TEST(BattleScenes, TheLoadingSceneOpensTheMissionsWorld)
{
    BattleTestEnv env;
    ASSERT_TRUE(env.m_bBuilt);
    ASSERT_TRUE(env.Do("start-loading campaign 45 1")) << env.Error();
    ASSERT_TRUE(env.Do("until-scene World_03")) << env.Error();
    EXPECT_NE(mg::Camera::Main(env.Scene()), nullptr);
}

}  // namespace
}  // namespace battletest

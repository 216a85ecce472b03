#pragma once
// Battle tests on tanks made from their templates alone, on World_01 with idle bases, in the game state
// of a battle.
#include "battle/BattleLog.h"
#include "battle/Tank.h"
#include "battle/TankAI.h"
#include "battle/TankController.h"
#include "core/ContentNames.h"
#include "core/TankData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/battle/BattleTestEnv.h"

#include <gtest/gtest.h>

namespace battletest {

struct TankActor : ::testing::Test {
    BattleTestEnv env;
    PlayData& Play() { return env.Data().GetPlayData(); }

    void SetUp() override
    {
        ASSERT_TRUE(env.m_bBuilt);
        // The tests place their own tanks: the bases bring nobody.
        env.m_Game.GetScenes().LoadScene("World_01");
        env.Frames(1);
        BattleLog::Of(env.Scene()).m_bSpawnersIdle = true;
        env.Frames(1);
        // Tanks alone: without the player's controller, which would make and drive its own.
        if (TankController* controller = env.Scene().FindObjectOfType<TankController>()) {
            if (controller->m_objTank)
                env.Scene().Destroy(*controller->m_objTank);
            env.Scene().Destroy(*controller);
            env.Frames(1);
        }
        env.Data().m_nGameState = GameState::PLAY;
    }
    // A tank from its template alone, as the battle makes one; its start runs in the next frame. Its
    // AI is off: these tests drive it themselves.
    Tank& Make(const std::string& path, const glm::vec3& at = {0, 0, 0})
    {
        mg::GameObject* obj = env.Scene().Instantiate(path);
        EXPECT_NE(obj, nullptr) << path;
        obj->GetTransform().SetPosition(at);
        if (auto* ai = obj->GetComponent<TankAI>())
            ai->SetEnabled(false);
        env.Frames(1);
        return *obj->GetComponent<Tank>();
    }
    Tank& Enemy(const glm::vec3& at = {0, 0, 300}) { return Make(ContentNames::EnemyTemplatePath(0), at); }
    Tank& Mine(const glm::vec3& at = {0, 0, 0}) { return Make(ContentNames::PlayerTemplatePath(SlotModel()), at); }
    Tank& Ally(const glm::vec3& at) { return Make(ContentNames::FriendTemplatePath(SlotModel()), at); }
    std::string SlotModel()
    {
        const Player& p = env.Data().GetAccount().GetPlayer();
        return env.Data().GetTankData().GetModel(p.GetID()).value_or("");
    }
    // The point on the world's ground `dx` right and `dz` ahead of the player's spawn.
    glm::vec3 Field(float dx, float dz)
    {
        const glm::vec3 spawn = env.Scene().Find(ContentNames::PLAYER_SPAWN)->GetTransform().Position();
        const glm::vec3 above = spawn + glm::vec3(dx, 50, dz);
        const auto ground = env.m_Game.GetPhysics().Ground(above, 200);
        EXPECT_TRUE(ground.has_value());
        return ground ? ground->point : spawn;
    }
};

}  // namespace battletest

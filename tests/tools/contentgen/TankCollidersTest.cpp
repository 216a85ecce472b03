/*
 * Fires six rays at one player tank built from its template and checks which object, and which
 * damage multiplier, each one meets. Plain hull and turret hits report the root object itself,
 * while a weak spot reports its own named object, whose HitMultiplier points back to the tank.
 */
#include "tests/tools/contentgen/ContentFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "core/ContentNames.h"
#include "battle/HitMultiplier.h"
#include "battle/Tank.h"

using namespace mg;
using namespace mg::content;

// Shots at a tank from several sides: what each one strikes is what the battle code will damage.
TEST_F(ContentTest, ShotsStrikeTheHullTurretOrAWeakSpot)
{
    PhysicsWorld& physics = Session().GetPhysics();
    {
        Scene scene("Range");
        GameObject* tank = scene.Instantiate(ContentNames::PlayerTemplatePath("Mirewalker"));
        ASSERT_NE(tank, nullptr);
        // No physics step runs before the rays, so the new tank's poses have to reach the physics
        // world here, ahead of the first cast.
        physics.SyncTransforms();
        const GameObject* turret =
            scene.Find(ContentNames::PlayerRootName("Mirewalker") + "/" + std::string(ContentNames::TURRET));
        ASSERT_NE(turret, nullptr);
        // The turret shot passes 0.6 above this point and the ring shot 0.08 above it, so both
        // follow the model's own turret height; the hull and engine shots use fixed heights.
        const glm::vec3 t = turret->GetTransform().Position();
        const struct {
            const char* what;
            glm::vec3 from, direction;
            std::string_view object;  // struck collider's object; empty: the root itself
            float multiplier;         // of the weak spot struck
        } shots[] = {
            {"front of the hull", {0, 1.2f, 20}, {0, 0, -1}, {}, 1},
            {"turret front", {0, t.y + 0.6f, 20}, {0, 0, -1}, {}, 1},
            {"rear of the hull, low", {0, 0.5f, -20}, {0, 0, 1}, {}, 1},
            {"engine from behind", {0, 1.4f, -20}, {0, 0, 1}, ContentNames::WEAK_SPOT_ENGINE, 2},
            {"engine deck from above", {0, 20, -3.0f}, {0, -1, 0}, ContentNames::WEAK_SPOT_ENGINE, 2},
            {"turret ring from the side", {20, t.y + 0.08f, t.z}, {-1, 0, 0}, ContentNames::WEAK_SPOT_RING, 1.5f},
        };
        for (const auto& s : shots) {
            const auto hit = physics.Raycast(s.from, s.direction, 40.0f);
            ASSERT_TRUE(hit.has_value()) << s.what;
            EXPECT_EQ(hit->body, tank) << s.what;
            // The body is the tank in all six cases, so only the struck object tells plain armour
            // from a weak spot.
            if (s.object.empty()) {
                EXPECT_EQ(hit->object, tank) << s.what << " struck " << hit->object->Name();
            } else {
                ASSERT_EQ(hit->object->Name(), s.object) << s.what;
                const HitMultiplier* spot = hit->object->GetComponent<HitMultiplier>();
                ASSERT_NE(spot, nullptr) << s.what;
                EXPECT_FLOAT_EQ(spot->DamageMultiplier, s.multiplier) << s.what;
                EXPECT_EQ(spot->tank.Get(), tank->GetComponent<Tank>()) << s.what;
            }
        }
    }
}

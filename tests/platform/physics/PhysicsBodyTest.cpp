/*
 * Checks how bodies behave once the world is stepped: landing and sleeping, teleports, kinematic
 * pushing, blasts, removal, triggers and set-up from a template. The tests build objects through
 * the fixture's helpers, advance time with Steps, then read the transform and Rigidbody back, so a
 * result covers the path from collider through simulation to object. Where contacts matter, a
 * ContactRecorder on the object keeps the messages for counting. Blast velocities and several
 * raycasts are read with no step in between, because those changes must show at once.
 */
#include "PhysicsFixture.h"

#include "platform/engine/Templates.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/TerrainCollider.h"

#include <glm/geometric.hpp>

using namespace mg;
using mgtest::ContactRecorder;

namespace {

struct PhysicsBodies : mgtest::PhysicsFixture {};

enum class GroundKind { Box, Terrain, Mesh };

// Ground whose top is at y = 0 around the origin, built three ways.
void MakeGround(PhysicsBodies& t, GroundKind kind)
{
    switch (kind) {
    // The position is the box's centre, so a height of 1 centred at -0.5 puts the top at 0.
    case GroundKind::Box: t.StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40}); break;
    case GroundKind::Terrain: {
        // Heights of 3 on an object 3 below: the shape's offset inside its box must come out right.
        GameObject& o = t.Object("Ground", {-20, -3, -20});
        // 21 samples 2 apart span 40 units from the corner at -20, so the ground reaches +20 like
        // the other kinds, and -3 + 3 gives a surface at 0. A failed ASSERT here leaves only this
        // helper; the calling test carries on.
        ASSERT_TRUE(o.AddComponent<TerrainCollider>().SetHeights(21, 21, 2.0f, std::vector<float>(21 * 21, 3.0f)));
        break;
    }
    case GroundKind::Mesh: {
        GameObject& o = t.Object("Ground", {0, 0, 0});
        // Both triangles are wound so that their normals point up: for the first, (0, 0, 40) x
        // (40, 0, 40) has a positive y.
        ASSERT_TRUE(o.AddComponent<MeshCollider>().SetMesh({{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}},
                                                           {0, 1, 2, 0, 2, 3}));
        break;
    }
    }
}

class PhysicsLanding : public PhysicsBodies, public ::testing::WithParamInterface<GroundKind> {};

TEST_P(PhysicsLanding, AFallingBoxComesToRestOnTheGroundAndDrivesItsObject)
{
    MakeGround(*this, GetParam());
    GameObject& crate = DynamicBox("Crate", {0.3f, 5, -0.2f}, {1, 1, 1});
    // Three simulated seconds. The drop from 5 to 0.5 takes about 0.96 s, which leaves the rest
    // for settling and falling asleep.
    Steps(180);
    const glm::vec3 p = crate.GetTransform().Position();
    // The crate is 1 high, so its centre rests half a unit above the ground.
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    EXPECT_NEAR(p.x, 0.3f, 0.05f);
    EXPECT_NEAR(p.z, -0.2f, 0.05f);
    EXPECT_LT(glm::length(crate.GetComponent<Rigidbody>()->Velocity()), 0.1f);
    // Close to 1 only while the crate's up axis still points up, so a landing that tips it onto a
    // side fails even though its height would be the same.
    EXPECT_GT(glm::dot(crate.GetTransform().Up(), glm::vec3(0, 1, 0)), 0.999f);

    // At rest it sleeps; moving it from code wakes it where it was put.
    Rigidbody& rb = *crate.GetComponent<Rigidbody>();
    EXPECT_TRUE(rb.IsSleeping());
    crate.GetTransform().SetPosition({2, 3, 2});
    Steps(1);
    EXPECT_FALSE(rb.IsSleeping());
    // x must match what was set, while y must already be under 3: the new position was taken over
    // first and gravity then acted in the same step.
    EXPECT_NEAR(crate.GetTransform().Position().x, 2, 1e-3);
    EXPECT_LT(crate.GetTransform().Position().y, 3);
    Steps(120);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Ground, PhysicsLanding,
                         ::testing::Values(GroundKind::Box, GroundKind::Terrain, GroundKind::Mesh));

TEST_F(PhysicsBodies, MovingABodyFromCodeTeleportsItAndKeepsItsVelocity)
{
    GameObject& crate = DynamicBox("Crate", {0, 50, 0}, {1, 1, 1});
    Steps(30);  // half a second of falling
    const float before = crate.GetComponent<Rigidbody>()->Velocity().y;
    // 30 steps of 9.81 / 60 give about -4.9. The looser bound only makes sure there is a clear
    // speed to preserve.
    ASSERT_LT(before, -4.0f);
    crate.GetTransform().SetPosition({10, 20, 0});
    Steps(1);
    const glm::vec3 p = crate.GetTransform().Position();
    EXPECT_NEAR(p.x, 10, 1e-3);
    // The step updates the velocity first and moves with the new value. With before = -4.9 the
    // velocity becomes about -5.06 and the crate ends near 19.92.
    EXPECT_NEAR(p.y, 20 + (before - 9.81f / 60) / 60, 0.01);
    EXPECT_NEAR(crate.GetComponent<Rigidbody>()->Velocity().y, before - 9.81f / 60, 0.01);
}

TEST_F(PhysicsBodies, AKinematicBodyFollowsItsObjectAndShovesDynamicBodies)
{
    // Without gravity only the paddle can move the ball, so its final position and speed come from
    // the push alone.
    world.SetGravity({0, 0, 0});
    GameObject& paddle = DynamicBox("Paddle", {-3, 0, 0}, {1, 2, 2});
    paddle.GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject& ball = Object("Ball", {0, 0, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    ball.AddComponent<Rigidbody>();
    for (int i = 0; i < 60; ++i) {
        // 0.1 per step is 6 units per second, and 60 steps carry the paddle from x = -3 to x = 3.
        // One step at a time matters: a single jump would be a move past the ball instead of a
        // push.
        paddle.GetTransform().Translate({0.1f, 0, 0}, Space::World);
        Steps(1);
    }
    EXPECT_NEAR(paddle.GetTransform().Position().x, 3, 1e-4);  // the body never moves its object
    // The paddle is 1 wide, so its front face ends at x = 3.5. The ball's centre has to be beyond
    // that face.
    EXPECT_GT(ball.GetTransform().Position().x, 3.5f);
    EXPECT_GT(ball.GetComponent<Rigidbody>()->Velocity().x, 0.5f);
}

TEST_F(PhysicsBodies, ExplosionPushesAwayFromTheBlastAndFallsOffWithDistance)
{
    world.SetGravity({0, 0, 0});
    GameObject& near = DynamicBox("Near", {3, 0, 0}, {1, 1, 1});
    GameObject& far = DynamicBox("Far", {7, 0, 0}, {1, 1, 1});
    GameObject& behind = DynamicBox("Behind", {0, 0, -4}, {1, 1, 1});
    GameObject& out = DynamicBox("Out", {15, 0, 0}, {1, 1, 1});
    GameObject& fixed = DynamicBox("Fixed", {-3, 0, 0}, {1, 1, 1});
    fixed.GetComponent<Rigidbody>()->SetKinematic(true);

    // The count covers the bodies that were pushed: Near, Far and Behind. Out has its nearest face
    // at 14.5, beyond the radius, and Fixed is kinematic.
    EXPECT_EQ(world.AddExplosionForce(10, {0, 0, 0}, 10, 0, ForceMode::Impulse), 3);
    // Fall-off is measured to the nearest face: 2.5 and 6.5 of a radius of 10.
    const glm::vec3 vNear = near.GetComponent<Rigidbody>()->Velocity();
    // With mass 1 the impulse equals the velocity change: 10 * (1 - 2.5 / 10) = 7.5. Far gets 10 *
    // (1 - 6.5 / 10) = 3.5, and Behind, whose face is 3.5 away, gets 6.5 along -z.
    EXPECT_NEAR(vNear.x, 7.5f, 1e-3);
    EXPECT_NEAR(vNear.y, 0, 1e-4);
    EXPECT_NEAR(far.GetComponent<Rigidbody>()->Velocity().x, 3.5f, 1e-3);
    EXPECT_NEAR(behind.GetComponent<Rigidbody>()->Velocity().z, -6.5f, 1e-3);
    EXPECT_EQ(out.GetComponent<Rigidbody>()->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(fixed.GetComponent<Rigidbody>()->Velocity(), glm::vec3(0.0f));

    // A lowered blast centre lifts, and a heavier body moves less.
    Rigidbody& heavy = *DynamicBox("Heavy", {0, 0, 30}, {1, 1, 1}, 4.0f).GetComponent<Rigidbody>();
    // The blast is level with the body, so any upward speed must come from the argument 2, which
    // lowers the centre.
    ASSERT_TRUE(heavy.AddExplosionForce(10, {0, 0, 27}, 10, 2, ForceMode::Impulse));
    EXPECT_GT(heavy.Velocity().y, 0.5f);
    EXPECT_GT(heavy.Velocity().z, 0.5f);
    // The full impulse of 10 on mass 4 would give 2.5, and the fall-off must bring it below that.
    EXPECT_LT(glm::length(heavy.Velocity()), 2.5f);
}

TEST_F(PhysicsBodies, DestroyedOrSwitchedOffObjectsLoseTheirBodies)
{
    StaticBox("Wall", {-5, 0, 0}, {1, 4, 4});
    GameObject& crate = DynamicBox("Crate", {0, 0, 0}, {1, 1, 1});
    // Nothing may fall here, so that the ray along y = 0 keeps meeting the same objects after the
    // steps.
    world.SetGravity({0, 0, 0});
    EXPECT_EQ(world.ObjectCount(), 2u);
    // Looks from x = 5 toward -x, where the crate hides the wall. The result is dereferenced
    // unchecked, so something must be left on the ray whenever this is called.
    auto first = [&] { return world.Raycast({5, 0, 0}, {-1, 0, 0})->object->Name(); };
    EXPECT_EQ(first(), "Crate");

    crate.SetActive(false);
    // Switching off takes the object out of the world without waiting for a step, and switching on
    // puts it back the same way.
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_EQ(first(), "Wall");
    crate.SetActive(true);
    EXPECT_EQ(first(), "Crate");

    scene->Destroy(crate);
    EXPECT_EQ(first(), "Wall");  // gone for queries at once, even before the end of the frame
    // Carries out the deferred destroy. The count is read only after this, unlike the query above.
    scene->RunEndOfFrame();
    EXPECT_EQ(world.ObjectCount(), 1u);
    Steps(2);

    // The world outlives the scene, and objects that go down with the scene must still take
    // themselves out of it.
    scene.reset();
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(PhysicsBodies, TriggersReportEnterAndExitWithoutStoppingAnything)
{
    StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& zone = StaticBox("Zone", {0, 2, 0}, {4, 1, 4});
    // A trigger reports overlaps but does not block. The zone spans y from 1.5 to 2.5, right in
    // the ball's path from 4 down to the ground.
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactRecorder>();
    GameObject& ball = Object("Ball", {0, 4, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    ball.AddComponent<Rigidbody>();
    auto& ballLog = ball.AddComponent<ContactRecorder>();

    Steps(150);
    // Resting at its own radius shows that the ball went through the zone and was stopped by the
    // ground.
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.05f);
    EXPECT_EQ(zoneLog.Count("OnTriggerEnter", "Ball"), 1);
    EXPECT_EQ(zoneLog.Count("OnTriggerExit", "Ball"), 1);
    EXPECT_EQ(ballLog.Count("OnTriggerEnter", "Zone"), 1);
    EXPECT_EQ(ballLog.Count("OnTriggerExit", "Zone"), 1);
    // An ASSERT, because without such an entry the loop below would check nothing and still pass.
    ASSERT_EQ(ballLog.Count("OnCollisionEnter", "Ground"), 1);
    for (const auto& e : ballLog.entries) {
        if (e.message == "OnCollisionEnter") {
            EXPECT_GT(e.normal.y, 0.9f);  // toward the ball
        }
    }
    EXPECT_EQ(zoneLog.Count("OnCollisionEnter", "Ball"), 0);

    // Queries skip triggers unless asked.
    QueryFilter withTriggers;
    withTriggers.hitTriggers = true;
    // At x = 1 the ray passes beside the ball, whose radius is 0.25, but inside the zone, which
    // reaches x = 2.
    EXPECT_EQ(world.Raycast({1, 10, 0}, {0, -1, 0})->object->Name(), "Ground");
    EXPECT_EQ(world.Raycast({1, 10, 0}, {0, -1, 0}, 100, withTriggers)->object->Name(), "Zone");

    // A zone around a resting body hears it leave when the body is destroyed.
    GameObject& pad = StaticBox("Pad", {0, 0.25f, 0}, {2, 1, 2});
    pad.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& padLog = pad.AddComponent<ContactRecorder>();
    Steps(2);
    ASSERT_EQ(padLog.Count("OnTriggerEnter", "Ball"), 1);
    scene->Destroy(ball);
    // The ball is removed at the end of the first step's frame, so a second step runs with it
    // gone.
    Steps(2);
    // The exit is logged under an empty name because the other object no longer exists when the
    // message arrives.
    EXPECT_EQ(padLog.Count("OnTriggerExit", ""), 1);
}

TEST_F(PhysicsBodies, TemplatesConfigureBodiesAndColliders)
{
    ComponentTypes types;
    RegisterPhysicsComponents(types);
    // The component types are put in the registry before the template is parsed and instantiated,
    // so that the names in its JSON can be matched to components.
    registry.Set<ComponentTypes>(&types);
    std::string error;
    auto tmpl = ObjectTemplate::Parse(R"({ "name": "Crate", "position": [0, 3, 0], "components": [
        { "type": "Rigidbody", "mass": 2, "constraints": ["FreezeRotation"] },
        { "type": "BoxCollider", "size": [1, 2, 1] } ] })",
                                      "crate.json", error);
    ASSERT_TRUE(tmpl) << error;
    StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = scene->Instantiate(*tmpl);
    ASSERT_TRUE(crate);
    Rigidbody& rb = *crate->GetComponent<Rigidbody>();
    EXPECT_EQ(rb.Mass(), 2);
    // Would set a free body spinning. With rotation frozen the angular velocity has to stay
    // exactly zero, which is why the check below has no tolerance.
    rb.AddTorque({5, 5, 5}, ForceMode::Impulse);
    Steps(120);
    // The size in the template is 2 high, so the centre rests at 1. A collider left at another
    // height would settle elsewhere.
    EXPECT_NEAR(crate->GetTransform().Position().y, 1.0f, 0.05f);
    EXPECT_EQ(rb.AngularVelocity(), glm::vec3(0.0f));
}

}  // namespace

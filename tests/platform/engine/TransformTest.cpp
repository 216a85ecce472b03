/*
 * Checks the rotation helpers and the transform hierarchy: Euler angles to quaternions and back,
 * world poses under a moved, turned and scaled parent, re-parenting, and lookup by path. Expected
 * values are worked out by hand and compared with a small tolerance, because the poses go through
 * float rotation arithmetic. Later steps in a test build on the pose or tree left by earlier ones,
 * so their order matters.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAnglesRoundTripInZeroTo360)
{
    // Pitch (x) stays less than 90 degrees from 0, with 300 and 350 meaning -60 and -10. Beyond
    // that the same rotation has another set of angles and could read back as that one.
    const glm::vec3 cases[] = {{0, 0, 0},     {10, 20, 30},   {350, 60, 0}, {0, 359.5f, 0},
                               {80, 200, 10}, {300, 45, 270}, {0, 180, 0},  {45, 0, 0}};
    for (const glm::vec3& e : cases) {
        ExpectNear(EulerFromQuat(QuatFromEuler(e)), e);
        // The same rotation given with negative angles reads back in [0, 360).
        ExpectNear(EulerFromQuat(QuatFromEuler(e - glm::vec3(360))), e);
    }
    EXPECT_EQ(EulerFromQuat(QuatFromEuler({0, 1e-5f, 0})).y, 0.0f);  // noise near 0 reads as 0
    // Without the snap to 0, -0.00001 + 360 would round to 360.0f, which lies outside [0, 360).
    EXPECT_EQ(EulerFromQuat(QuatFromEuler({0, -1e-5f, 0})).y, 0.0f);
}

TEST(Transform, EulerOrderIsRollPitchThenYaw)
{
    // Yaw 90 turns forward (+Z) to +X; pitch 90 then points it down (-Y) whatever the yaw.
    ExpectNear(QuatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(QuatFromEuler({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    // Roll takes +X to +Y, the yaw axis, so yaw leaves it there. With yaw first, +X would go to -Z
    // and roll would not move it.
    ExpectNear(QuatFromEuler({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Transform, WorldPoseFollowsParents)
{
    Scene s("T");
    GameObject& hull = s.CreateObject("Hull");
    GameObject& turret = s.CreateObject("Turret", &hull.GetTransform());
    Transform& h = hull.GetTransform();
    Transform& t = turret.GetTransform();
    h.SetPosition({10, 0, 0});
    h.SetEulerAngles({0, 90, 0});
    h.SetLocalScale(glm::vec3(2));
    t.SetLocalPosition({0, 1, 1});
    // Scale 2 makes (0, 1, 1) into (0, 2, 2), yaw 90 turns that to (2, 2, 0), and the hull adds
    // (10, 0, 0).
    ExpectNear(t.Position(), {12, 2, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.EulerAngles(), {0, 90, 0});

    t.SetPosition({0, 0, 0});
    ExpectNear(t.Position(), {0, 0, 0});
    // Setting the world position recomputes the local one: the offset (-10, 0, 0) turned back and
    // halved is (0, 0, -5).
    ExpectNear(h.InverseTransformPoint(t.Position()), t.LocalPosition());

    // Re-parenting keeps the world pose unless told otherwise.
    t.SetParent(nullptr);
    ExpectNear(t.Position(), {0, 0, 0});
    ExpectNear(t.EulerAngles(), {0, 90, 0});
    // The turret's own scale was 1, so it takes over the hull's 2 to keep its world size.
    ExpectNear(t.LocalScale(), glm::vec3(2));
    // With false the local values stay, so local (0, 0, 0) now lands on the hull.
    t.SetParent(&h, false);
    ExpectNear(t.LocalPosition(), {0, 0, 0});
    ExpectNear(t.Position(), {10, 0, 0});
}

TEST(Transform, RefusesLoopsAndFindsByPath)
{
    Scene s("T");
    GameObject& a = s.CreateObject("A");
    GameObject& b = s.CreateObject("B", &a.GetTransform());
    GameObject& c = s.CreateObject("C", &b.GetTransform());
    // C is below A, so this would close a loop; the call is ignored and A stays a root.
    a.GetTransform().SetParent(&c.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(a.GetTransform().Find("B/C"), &c.GetTransform());
    EXPECT_EQ(a.GetTransform().Find("C"), nullptr);
    c.GetTransform().SetParent(&a.GetTransform());
    // A new child goes to the end, after B.
    EXPECT_EQ(c.GetTransform().SiblingIndex(), 1);
    c.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(a.GetTransform().Child(0), &c.GetTransform());
}

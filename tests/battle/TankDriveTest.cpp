// How a tank moves: swept to a stop at cover, seated on the ground under its tracks, dynamic only
// while it falls or is pushed, and lying where it fell when it lands on its roof.
#include "battle/TankDrive.h"
#include "platform/engine/MathUtil.h"
#include "tests/platform/physics/PhysicsFixture.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct TankDriving : mgtest::PhysicsFixture {
    mg::GameObject* tank = nullptr;
    TankDrive* drive = nullptr;
    mg::Rigidbody* body = nullptr;

    // A 3 x 2 x 6 hull standing at `at`; the scene's start seats it.
    void MakeTank(const glm::vec3& at)
    {
        tank = &Object("Tank", at);
        auto& hull = tank->AddComponent<mg::BoxCollider>();
        hull.SetSize({3, 2, 6});
        hull.SetCenter({0, 1, 0});
        body = &tank->AddComponent<mg::Rigidbody>();
        body->SetMass(20);
        drive = &tank->AddComponent<TankDrive>();
        scene->RunStart();
    }
    // Frames of driving at `speed` m/s, turning at `turn` degrees a second, with the fixed steps.
    void DriveFor(int frames, float speed, float turn = 0)
    {
        for (int i = 0; i < frames; ++i) {
            drive->Drive(turn * kStep, speed * kStep);
            scene->RunFixedUpdate();
            Steps(1);
        }
    }
    void Idle(int frames) { DriveFor(frames, 0); }
    glm::vec3 Pos() const { return tank->GetTransform().Position(); }
    float UpDot() const { return glm::dot(tank->GetTransform().Up(), glm::vec3(0, 1, 0)); }
};

TEST_F(TankDriving, StopsShortOfCoverAndOtherTanks)
{
    StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    StaticBox("Wall", {0, 2, 20}, {10, 4, 1});  // face at z = 19.5
    MakeTank({0, 0, 0});
    ASSERT_TRUE(body->IsKinematic());
    DriveFor(240, 10);  // 40 m asked for
    EXPECT_NEAR(Pos().z, 19.5f - 3, 0.1f);
    EXPECT_NEAR(Pos().y, 0, 1e-3);
    // Backing away is free; a kerb lower than the hull's clearance passes under the sweep.
    StaticBox("Kerb", {0, 0.15f, 5}, {10, 0.3f, 0.5f});
    DriveFor(120, -5);
    EXPECT_LT(Pos().z, 16.5f - 9.5f);
    EXPECT_TRUE(body->IsKinematic());
}

struct Slope {
    const char* name;
    glm::vec3 euler;     // the ground's tilt
    glm::vec3 axis;      // the tank's axis that should lean with it
    float expectedRise;  // that axis' world y
};

TEST_F(TankDriving, FollowsTheGroundAndTiltsWithIt)
{
    const float s = std::sin(glm::radians(12.0f));
    const Slope slopes[] = {
        {"uphill", {-12, 0, 0}, {0, 0, 1}, s},
        {"downhill", {12, 0, 0}, {0, 0, 1}, -s},
        {"side slope", {0, 0, 12}, {1, 0, 0}, s},
    };
    for (const Slope& slope : slopes) {
        SCOPED_TRACE(slope.name);
        scene = std::make_unique<mg::Scene>("Physics");
        mg::GameObject& ground = StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
        ground.GetTransform().SetEulerAngles(slope.euler);
        MakeTank({0, 0, 0});
        DriveFor(60, 5);  // 5 m up, down or along the slope
        const mg::Transform& t = tank->GetTransform();
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_NEAR(glm::dot(t.TransformDirection(slope.axis), glm::vec3(0, 1, 0)), slope.expectedRise, 0.01f);
        EXPECT_NEAR(UpDot(), std::cos(glm::radians(12.0f)), 0.01f);
        // On the surface: the plane through the origin, tilted.
        const glm::vec3 normal = ground.GetTransform().Up();
        EXPECT_NEAR(glm::dot(Pos(), normal), 0, 0.02f);
        EXPECT_GT(glm::length(Pos() - glm::vec3(0, Pos().y, 0)), 4.5f);
    }
}

TEST_F(TankDriving, FallsOffAnEdgeAndDrivesOnWhereItLands)
{
    StaticBox("Ledge", {0, -0.5f, 0}, {40, 1, 20});   // ends at z = 10
    StaticBox("Below", {0, -4.5f, 30}, {40, 1, 40});  // 4 m lower
    MakeTank({0, 0, 5});
    DriveFor(90, 8);
    EXPECT_FALSE(body->IsKinematic());  // in the air
    EXPECT_FALSE(drive->Drive(0, 1));
    Idle(240);
    ASSERT_TRUE(body->IsKinematic());
    EXPECT_NEAR(Pos().y, -4, 0.05f);
    EXPECT_GT(UpDot(), 0.99f);
    const float z = Pos().z;
    DriveFor(60, 5);
    EXPECT_NEAR(Pos().z, z + 5, 0.05f);
}

TEST_F(TankDriving, OnItsRoofItLiesWhereItFell)
{
    StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    MakeTank({0, 0, 0});
    drive->LieOnRoof();
    Idle(300);
    EXPECT_LT(UpDot(), -0.9f);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(drive->Drive(0, 1));
    EXPECT_LT(Pos().y, 3.5f);  // resting, not hovering
    EXPECT_NEAR(Pos().x, 0, 0.5f);
}

TEST_F(TankDriving, ABlastPushesItDynamicAndItSettlesBackOnItsTracks)
{
    StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    MakeTank({0, 0, 0});
    EXPECT_TRUE(drive->Push(60, {-3, 0.5f, 0}, 8, 0));
    EXPECT_FALSE(body->IsKinematic());
    Steps(2);
    EXPECT_GT(body->Velocity().x, 0.5f);
    Idle(300);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_GT(Pos().x, 0.2f);
    EXPECT_GT(UpDot(), 0.99f);
}

}  // namespace

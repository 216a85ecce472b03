/*
 * Checks the world's queries against a fixed scene whose hit distances can be worked out by hand:
 * rays, sphere and box sweeps, overlaps and ground lookups. SetUp builds the wall and the
 * three-part tank, and FirstHit reduces a ray toward -x to the name of the object it meets.
 * Filters by layer, body and collider are tried on the same rays, so a changed answer comes from
 * the filter. A second, parameterised fixture compares a terrain's own height and normal lookups
 * with the world's ground query.
 */
#include "PhysicsFixture.h"

#include "platform/engine/MathUtil.h"
#include "platform/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

using namespace mg;

namespace {

// A tank-like body: a hull on the root, a turret child and a gun on the turret pointing +Z, in front of
// a wall at x = -5.
struct PhysicsQueries : mgtest::PhysicsFixture {
    GameObject* tank = nullptr;
    GameObject* turret = nullptr;
    GameObject* gun = nullptr;

    void SetUp() override
    {
        // Spans y from -1 to 3, z from -5 to 5, and has its near face at x = -4.5.
        StaticBox("Wall", {-5, 1, 0}, {1, 4, 10});
        tank = &Object("Tank", {0, 0, 0});
        auto& hull = tank->AddComponent<BoxCollider>();
        hull.SetSize({3, 1, 4});
        // Lifts the hull so that it stands on y = 0 and ends at y = 1, where the turret begins.
        hull.SetCenter({0, 0.5f, 0});
        // Only the root has a Rigidbody, so all three colliders belong to one body. It is
        // kinematic so that a step does not make the tank fall.
        tank->AddComponent<Rigidbody>().SetKinematic(true);
        turret = &Object("Turret", {0, 1.25f, 0}, tank);
        turret->AddComponent<BoxCollider>().SetSize({1.5f, 0.5f, 1.5f});
        // Relative to the turret: the gun spans z from 0.5 to 2.5 at a height of 1.25, so rays at
        // z = 0 miss it.
        gun = &Object("Gun", {0, 0, 1.5f}, turret);
        gun->AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 2});
    }

    std::string FirstHit(const glm::vec3& from, const QueryFilter& filter = {})
    {
        // An empty string stands for no hit, so misses can be compared like names.
        auto hit = world.Raycast(from, {-1, 0, 0}, kUnlimitedDistance, filter);
        return hit ? hit->object->Name() : "";
    }
};

TEST_F(PhysicsQueries, ARayReportsTheNearestPartAndTheBodyItBelongsTo)
{
    // The direction has length 2 on purpose: the distance must still come out in world units, 10 -
    // 0.75 = 9.25.
    auto hit = world.Raycast({10, 1.25f, 0}, {-2, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, turret);
    EXPECT_EQ(hit->body, tank);
    EXPECT_EQ(hit->rigidbody, tank->GetComponent<Rigidbody>());
    EXPECT_EQ(hit->collider, turret->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit->distance, 9.25f, 1e-3);
    EXPECT_NEAR(hit->point.x, 0.75f, 1e-3);
    EXPECT_NEAR(hit->normal.x, 1, 1e-4);

    EXPECT_EQ(FirstHit({10, 0.5f, 0}), "Tank");
    EXPECT_EQ(FirstHit({10, 1.25f, 2}), "Gun");
    EXPECT_EQ(FirstHit({10, 5, 0}), "");
    EXPECT_FALSE(world.Raycast({10, 1.25f, 0}, {-1, 0, 0}, 9.0f));  // stops short
    // A direction of zero length gives no hit.
    EXPECT_FALSE(world.Raycast({10, 1.25f, 0}, {0, 0, 0}));

    std::vector<std::string> all;
    for (const RaycastHit& h : world.RaycastAll({10, 1.25f, 0}, {-1, 0, 0}))
        all.push_back(h.object->Name());
    // Nearest first, and past the first hit. The hull is absent because its top at y = 1 lies
    // under the ray.
    EXPECT_EQ(all, (std::vector<std::string>{"Turret", "Wall"}));
}

TEST_F(PhysicsQueries, LayerMasksAndTheIgnoredBodySkipColliders)
{
    turret->SetLayer(9);
    // A plain layer mask converts to a QueryFilter here.
    EXPECT_EQ(FirstHit({10, 1.25f, 0}, kAllLayers & ~LayerBit(9)), "Wall");
    EXPECT_EQ(FirstHit({10, 1.25f, 0}, LayerBit(9)), "Turret");
    EXPECT_EQ(FirstHit({10, 0.5f, 0}, LayerBit(9)), "");  // the hull's layer 0 is not asked for
    // Leaving out layer 0 drops the hull and also the wall, and the turret on layer 9 is above
    // this ray.
    EXPECT_EQ(FirstHit({10, 0.5f, 0}, kAllLayers & ~LayerBit(0)), "");

    QueryFilter notMe;
    // Ignoring the body skips the colliders of its children too, not just the hull on the root.
    notMe.ignoreBody = tank;
    EXPECT_EQ(FirstHit({10, 1.25f, 0}, notMe), "Wall");
    EXPECT_EQ(FirstHit({10, 0.5f, 0}, notMe), "Wall");
    QueryFilter notTheWall;
    notTheWall.ignoreCollider = scene->Find("Wall")->GetComponent<Collider>();
    EXPECT_EQ(FirstHit({10, 0.5f, 0}, notTheWall), "Tank");
    notTheWall.ignoreBody = tank;
    // The two ignore fields work together: with both the wall and the tank skipped nothing
    // remains.
    EXPECT_EQ(FirstHit({10, 0.5f, 0}, notTheWall), "");
}

TEST_F(PhysicsQueries, PartsThatTurnAreHitWhereTheyNowAre)
{
    turret->GetTransform().SetLocalEulerAngles({0, 180, 0});
    // Brings the moved transforms into the world without simulating, so the queries see the turn.
    // The gun now spans z from -2.5 to -0.5.
    world.SyncTransforms();
    EXPECT_EQ(FirstHit({10, 1.25f, 2}), "Wall");
    EXPECT_EQ(FirstHit({10, 1.25f, -2}), "Gun");

    tank->GetTransform().SetPosition({0, 0, 20});
    // Step picks up moved transforms by itself, so no SyncTransforms is needed. The gun's centre
    // is now at 20 - 1.5 = 18.5.
    world.Step(1.0f / 60);
    EXPECT_EQ(FirstHit({10, 1.25f, 0}), "Wall");
    EXPECT_EQ(FirstHit({10, 1.25f, 18}), "Gun");
}

TEST_F(PhysicsQueries, SpheresSweepAndOverlap)
{
    // Passes over the turret as a ray, grazes it as a ball.
    EXPECT_EQ(FirstHit({10, 1.9f, 0}), "Wall");
    // The ball's bottom is at 1.4, just under the turret's top of 1.5. It touches the upper edge
    // when its centre is sqrt(0.25 - 0.16) = 0.3 before the face at 0.75, after travelling about
    // 8.95.
    auto swept = world.SphereCast({10, 1.9f, 0}, 0.5f, {-1, 0, 0});
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->object, turret);
    EXPECT_EQ(swept->body, tank);
    EXPECT_LT(swept->distance, 9.25f);
    EXPECT_GT(swept->distance, 8.0f);

    auto names = [&](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found)
            out.push_back(c->Owner().Name());
        // Sorted so that the comparison does not depend on the order in which the world finds
        // colliders.
        std::sort(out.begin(), out.end());
        return out;
    };
    // The sphere reaches down to 0.85 and so into the hull, but only to z = 0.4, short of the gun
    // at 0.5.
    EXPECT_EQ(names(world.OverlapSphere({0, 1.25f, 0}, 0.4f)), (std::vector<std::string>{"Tank", "Turret"}));
    EXPECT_EQ(names(world.OverlapSphere({0, 1.25f, 0}, 0.4f, LayerBit(5))), std::vector<std::string>{});
    EXPECT_EQ(names(world.OverlapSphere({-5, 1, 0}, 0.1f)), std::vector<std::string>{"Wall"});
    EXPECT_TRUE(world.OverlapSphere({5, 1, 0}, 1.0f).empty());
}

TEST_F(PhysicsQueries, ABoxSweepsTurnedAndStopsAtItsOwnFaces)
{
    // A 2 x 0.6 x 2 box from x = 10 toward the wall at x = -5 (its face at -4.5), above the tank.
    const glm::vec3 half(1, 0.3f, 1);
    auto hit = world.BoxCast({10, 3, 0}, half, glm::quat(1, 0, 0, 0), {-1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Wall");
    // The distance is how far the centre travels: from 10 to -4.5 is 14.5, less the half width of
    // 1.
    EXPECT_NEAR(hit->distance, 13.5f, 1e-2);
    EXPECT_NEAR(hit->normal.x, 1, 1e-3);
    // Turned 45 degrees its corner leads: it meets the wall sqrt(2) - 1 sooner.
    auto turned = world.BoxCast({10, 3, 0}, half, QuatFromEuler({0, 45, 0}), {-1, 0, 0});
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->distance, 13.5f - (std::sqrt(2.0f) - 1), 1e-2);
    // Lower, it meets the turret and reports the body; skipping that body it reaches the wall.
    auto low = world.BoxCast({10, 1.25f, 0}, half, glm::quat(1, 0, 0, 0), {-1, 0, 0});
    ASSERT_TRUE(low);
    // The box spans y from 0.95 to 1.55 and so overlaps the heights of both hull and turret. The
    // body is the same for either.
    EXPECT_EQ(low->body, tank);
    QueryFilter notMe;
    notMe.ignoreBody = tank;
    EXPECT_EQ(world.BoxCast({10, 1.25f, 0}, half, glm::quat(1, 0, 0, 0), {-1, 0, 0}, 100, notMe)->object->Name(),
              "Wall");
    EXPECT_FALSE(world.BoxCast({10, 3, 0}, half, glm::quat(1, 0, 0, 0), {-1, 0, 0}, 13.0f));  // short
    // A box without size and, below, a sweep without direction both report no hit.
    EXPECT_FALSE(world.BoxCast({10, 3, 0}, glm::vec3(0), glm::quat(1, 0, 0, 0), {-1, 0, 0}));
    EXPECT_FALSE(world.BoxCast({10, 3, 0}, half, glm::quat(1, 0, 0, 0), {0, 0, 0}));
}

// A bumpy grid whose cells are not flat, so the two triangles of a cell differ.
std::vector<float> Bumps(int columns, int rows)
{
    std::vector<float> h;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            h.push_back(std::sin(c * 1.3f) * 2.0f + std::cos(r * 0.7f) * 1.5f + ((c * 7 + r * 3) % 5) * 0.4f);
    return h;
}

struct TerrainCase {
    glm::vec3 position;
    float yaw;
    glm::vec3 scale;
};

class PhysicsTerrain : public mgtest::PhysicsFixture, public ::testing::WithParamInterface<TerrainCase> {};

TEST_P(PhysicsTerrain, TheGroundUnderAPointMatchesTheGridAndTheRay)
{
    const TerrainCase& tc = GetParam();
    GameObject& ground = Object("Ground", tc.position);
    // The yaw and uneven scale of the second case make sure that world points are taken into the
    // grid's space and heights and normals back out.
    ground.GetTransform().SetEulerAngles({0, tc.yaw, 0});
    ground.GetTransform().SetLocalScale(tc.scale);
    auto& terrain = ground.AddComponent<TerrainCollider>();
    ASSERT_TRUE(terrain.SetHeights(11, 9, 2.0f, Bumps(11, 9)));

    int inside = 0;
    // The steps do not divide the cell size evenly, so the samples land at varying places within
    // the cells and on both triangles. The range goes past the terrain to cover points outside it.
    for (float x = -25; x <= 25; x += 1.37f)
        for (float z = -25; z <= 25; z += 1.61f) {
            const auto height = terrain.HeightAt(x, z);
            const auto ground = world.Ground({x, 100, z});
            // Both ways must agree on where the terrain ends, not just on its height.
            ASSERT_EQ(height.has_value(), ground.has_value()) << x << ", " << z;
            if (!height)
                continue;
            ++inside;
            EXPECT_NEAR(*height, ground->height, 2e-3f) << x << ", " << z;
            const glm::vec3 normal = *terrain.NormalAt(x, z);
            EXPECT_GT(glm::dot(normal, ground->normal), 0.999f) << x << ", " << z;
        }
    // Guards against a pass in which nearly all points were skipped. The unscaled 20 x 16 terrain
    // alone holds about 145 samples.
    EXPECT_GT(inside, 50);
}

INSTANTIATE_TEST_SUITE_P(Placements, PhysicsTerrain,
                         ::testing::Values(TerrainCase{{-10, 2, -8}, 0, {1, 1, 1}},
                                           TerrainCase{{3, -1, -12}, 90, {1.5f, 2, 0.8f}}));

TEST_F(PhysicsQueries, GroundUnderAVehicleSkipsTheVehicleItself)
{
    StaticBox("Floor", {0, -1, 0}, {50, 1, 50});
    QueryFilter notMe;
    notMe.ignoreBody = tank;
    EXPECT_NEAR(world.Ground({0, 3, 0})->height, 1.5f, 1e-3);  // the turret top
    auto under = world.Ground({0, 3, 0}, 10, notMe);
    ASSERT_TRUE(under);
    // The floor is 1 thick around y = -1, so its top is at -0.5.
    EXPECT_NEAR(under->height, -0.5f, 1e-3);
    EXPECT_EQ(under->collider->Owner().Name(), "Floor");
    // The floor is 3.5 below the start, out of reach of a search of 2.
    EXPECT_FALSE(world.Ground({0, 3, 0}, 2, notMe));
}

}  // namespace

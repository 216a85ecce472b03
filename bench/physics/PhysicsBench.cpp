// Ground handling for vehicles, measured: what one fixed step costs with 30 tanks driving over a
// 200 x 200 m hilly terrain (129 x 129 samples, 32768 triangles), and what one ground query costs.
// The battle's own drive (TankDrive: turn, hull sweep, four ground samples, kinematic) runs beside the
// same tanks as rigid bodies for 18 and 30 tanks; "per_tank" is the time of one tank's share of a step.
#include "battle/TankDrive.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

using namespace mg;

namespace {

// Builds a fresh world for each case, a ground with tanks set out in a grid, and times whole steps
// or single queries on it. World's constructor takes the kind of ground, both kinds being made
// from the same Hill samples, and the way the tanks are handled. The step cases move the tanks and
// then advance the physics by kStep, so the moving is part of the measured time, and positions
// carry over between iterations. The query cases leave the tanks where they were placed and vary
// only the place asked about.
constexpr int kSamples = 129;
// 129 samples have 128 gaps between them, so a cell is 200 / 128 = 1.5625 m.
constexpr float kCell = 200.0f / (kSamples - 1);
constexpr int kTanks = 30;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kDriveSpeed = 6.0f;

// Takes sample indices, not metres. The two waves add up to at most 4.5 m above or below zero.
float Hill(int c, int r) { return 3.0f * std::sin(c * 0.11f) * std::cos(r * 0.07f) + 1.5f * std::sin((c + r) * 0.23f); }

enum class Ground { Mesh, HeightField };
// RigidBodies are left to the solver, RayWheels are kinematic and can be seated by four rays, and
// Driven ones get a TankDrive.
enum class Tanks { RigidBodies, RayWheels, Driven };

// Member order matters: the scope needs the registry, and the physics world is declared before the
// scene so that it outlives it.
struct World {
    Registry registry;
    ScopedRegistry scope{registry};
    PhysicsWorld physics;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Bench");
    // Stays null on mesh ground, so only a HeightField world may use it.
    TerrainCollider* terrain = nullptr;
    std::vector<GameObject*> tanks;
    // Filled only for Driven tanks, with the same indices as tanks.
    std::vector<TankDrive*> drives;

    World(Ground ground, Tanks kind, int count = kTanks)
    {
        registry.Set<PhysicsWorld>(&physics);
        GameObject& g = scene->CreateObject("Terrain");
        // The samples start at the object's origin and run 200 m along x and z, so this shift
        // centres the field on the world's origin.
        g.GetTransform().SetPosition({-100, 0, -100});
        std::vector<float> heights;
        for (int r = 0; r < kSamples; ++r)
            for (int c = 0; c < kSamples; ++c)
                heights.push_back(Hill(c, r));
        if (ground == Ground::HeightField) {
            terrain = &g.AddComponent<TerrainCollider>();
            terrain->SetHeights(kSamples, kSamples, kCell, heights);
        } else {
            std::vector<glm::vec3> p;
            std::vector<uint32_t> idx;
            for (int r = 0; r < kSamples; ++r)
                for (int c = 0; c < kSamples; ++c)
                    p.emplace_back(c * kCell, heights[size_t(r) * kSamples + c], r * kCell);
            for (int r = 0; r + 1 < kSamples; ++r)
                for (int c = 0; c + 1 < kSamples; ++c) {
                    // Two triangles per cell, wound to face up. The first cell has corners 0, 1,
                    // 129 and 130 and gives 0-129-130 and 0-130-1.
                    const uint32_t i00 = r * kSamples + c, i10 = i00 + 1, i01 = i00 + kSamples, i11 = i01 + 1;
                    idx.insert(idx.end(), {i00, i01, i11, i00, i11, i10});
                }
            g.AddComponent<MeshCollider>().SetMesh(std::move(p), std::move(idx));
        }
        for (int i = 0; i < count; ++i) {
            GameObject& tank = scene->CreateObject("Tank");
            // Six to a row, 30 m apart: tank 29 lands at x = 70, z = 40. A height of 8 clears the
            // tallest hill.
            tank.GetTransform().SetPosition({-80.0f + (i % 6) * 30.0f, 8, -80.0f + (i / 6) * 30.0f});
            tank.GetTransform().SetEulerAngles({0, i * 37.0f, 0});
            auto& hull = tank.AddComponent<BoxCollider>();
            hull.SetSize({3, 1.2f, 6});
            hull.SetCenter({0, 0.8f, 0});
            GameObject& turret = scene->CreateObject("Turret", &tank.GetTransform());
            turret.GetTransform().SetLocalPosition({0, 1.8f, 0});
            turret.AddComponent<BoxCollider>().SetSize({2, 0.8f, 2.5f});
            auto& rb = tank.AddComponent<Rigidbody>();
            rb.SetMass(30);
            // Driven tanks are not made kinematic here; that comes with the start pass below.
            rb.SetKinematic(kind == Tanks::RayWheels);
            if (kind == Tanks::Driven) {
                tank.GetTransform().SetPosition(
                    {tank.GetTransform().Position().x, Hill(0, 0) + 0.5f, tank.GetTransform().Position().z});
                drives.push_back(&tank.AddComponent<TankDrive>());
            }
            tanks.push_back(&tank);
        }
        if (kind == Tanks::Driven)
            scene->RunStart();  // seats each tank, kinematic
        if (kind == Tanks::RigidBodies)
            for (int i = 0; i < 120; ++i)  // settle on the ground before timing
                physics.Step(kStep);
    }
    // The objects go while the physics world and the registry still exist. The pointers in tanks,
    // drives and terrain are dead from here on.
    ~World() { scene.reset(); }

    // What the game does to a tank each frame: forward by speed x time, turning slowly.
    void Drive(GameObject& tank, int i)
    {
        Transform& t = tank.GetTransform();
        // The index picks left, straight or right: -1, 0 or 1 times 20 degrees a second, a third
        // of a degree per step.
        t.Rotate({0, (i % 3 - 1) * 20.0f * kStep, 0});
        glm::vec3 p = t.Position() + t.Forward() * (kDriveSpeed * kStep);
        // The ground ends at 100 m, so a tank past 95 is put back in the middle, 1 m higher than
        // it was, before it can drive off.
        if (std::abs(p.x) > 95 || std::abs(p.z) > 95)
            p = glm::vec3(0, p.y + 1, 0);
        t.SetPosition(p);
    }

    // Four wheels down onto the ground; the hull takes their mean height and the plane they make.
    void SeatOnWheels(GameObject& tank)
    {
        Transform& t = tank.GetTransform();
        const glm::vec3 f = t.Forward(), r = t.Right(), base = t.Position();
        glm::vec3 hit[4];
        // Order is front right, front left, back right, back left; the sums below rely on it.
        const glm::vec3 offsets[4] = {f * 2.5f + r * 1.4f, f * 2.5f - r * 1.4f, -f * 2.5f + r * 1.4f,
                                      -f * 2.5f - r * 1.4f};
        // The rays start 3 m above the tank's origin, over its own turret, whose top is at 2.2 m,
        // so without this filter they could hit the tank itself.
        QueryFilter notMe;
        notMe.ignoreBody = &tank;
        for (int w = 0; w < 4; ++w) {
            const glm::vec3 from = base + offsets[w] + glm::vec3(0, 3, 0);
            const auto g = physics.Ground(from, 10, notMe);
            // With no ground within 10 m, the wheel keeps the height of the tank's origin, so the
            // plane can still be worked out.
            hit[w] = g ? g->point : from - glm::vec3(0, 3, 0);
        }
        // Right side minus left side, then front minus back, each from the mean of two wheels, so
        // one bump tilts the hull by half as much.
        const glm::vec3 across = (hit[0] + hit[2]) * 0.5f - (hit[1] + hit[3]) * 0.5f;
        const glm::vec3 along = (hit[0] + hit[1]) * 0.5f - (hit[2] + hit[3]) * 0.5f;
        const glm::vec3 up = glm::normalize(glm::cross(along, across));
        t.SetPosition((hit[0] + hit[1] + hit[2] + hit[3]) * 0.25f);
        // The cross product's sign depends on the order of its factors, so a normal that points
        // down is flipped to keep the tank upright.
        t.SetRotation(LookRotation(along, up.y > 0 ? up : -up));
    }
};

void BM_StepRigidTanks(benchmark::State& state, Ground ground)
{
    World world(ground, Tanks::RigidBodies);
    for (auto _ : state) {
        for (int i = 0; i < kTanks; ++i)
            world.Drive(*world.tanks[size_t(i)], i);
        // The tanks are dynamic here, so the step also pays for their contacts with the ground.
        world.physics.Step(kStep);
    }
}

void BM_StepWheeledTanks(benchmark::State& state, Ground ground)
{
    World world(ground, Tanks::RayWheels);
    for (auto _ : state) {
        for (int i = 0; i < kTanks; ++i) {
            // Drive comes first because the wheels are cast from the new position and heading.
            // With 30 tanks that makes 120 ground rays per step.
            world.Drive(*world.tanks[size_t(i)], i);
            world.SeatOnWheels(*world.tanks[size_t(i)]);
        }
        world.physics.Step(kStep);
    }
}

// Tanks driving as the battle drives them; at the edge of the field they turn about.
void BM_StepDrivenTanks(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World world(Ground::Mesh, Tanks::Driven, count);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const glm::vec3 p = world.tanks[size_t(i)]->GetTransform().Position();
            // Beyond 90 m from the middle on either axis the tank turns right round in one call;
            // elsewhere it turns by -1/3, 0 or 1/3 of a degree, by index.
            const float turn = std::abs(p.x) > 90 || std::abs(p.z) > 90 ? 180.0f : (i % 3 - 1) * 20.0f * kStep;
            world.drives[size_t(i)]->Drive(turn, kDriveSpeed * kStep);
        }
        world.scene->RunFixedUpdate();
        world.physics.Step(kStep);
    }
    // The two flags together give time / (iterations x count): a step of 300 us with 30 tanks
    // reads as 10 us. The cost of the step that does not depend on the tanks is shared out too.
    state.counters["per_tank"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same tanks as full rigid bodies on the triangle mesh, pushed along by their transforms.
void BM_StepRigidTankCount(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World world(Ground::Mesh, Tanks::RigidBodies, count);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            world.Drive(*world.tanks[size_t(i)], i);
        world.physics.Step(kStep);
    }
    // Same formula as in BM_StepDrivenTanks, so the two can be compared directly at 18 and 30
    // tanks.
    state.counters["per_tank"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GroundRay(benchmark::State& state, Ground ground)
{
    World world(ground, Tanks::RayWheels);
    float x = -90;
    for (auto _ : state) {
        // Walks a slanting line across the field in 0.37 m moves, about 487 of them before it
        // starts again, so the queries do not keep meeting the same triangle.
        x = x > 90 ? -90 : x + 0.37f;
        // From y = 20 with a reach of 40 the ray passes the whole height range of the hills.
        benchmark::DoNotOptimize(world.physics.Ground({x, 20, x * 0.5f}, 40));
    }
}

void BM_GroundFromGrid(benchmark::State& state)
{
    // Must be a HeightField world, as terrain is null otherwise. The points are those of
    // BM_GroundRay, so the direct lookup can be set against the ray.
    World world(Ground::HeightField, Tanks::RayWheels);
    float x = -90;
    for (auto _ : state) {
        x = x > 90 ? -90 : x + 0.37f;
        benchmark::DoNotOptimize(world.terrain->HeightAt(x, x * 0.5f));
    }
}

// The AI's line of fire: a 30 m ray just above the ground among the tanks.
void BM_LineOfFire(benchmark::State& state, Ground ground)
{
    World world(ground, Tanks::RayWheels);
    size_t i = 0;
    for (auto _ : state) {
        const glm::vec3 from = world.tanks[i % kTanks]->GetTransform().Position() + glm::vec3(0, 2, 0);
        // 7 and 30 share no factor, so the index visits all 30 tanks before repeating, and each
        // ray's target is the next ray's start.
        i += 7;
        const glm::vec3 to = world.tanks[i % kTanks]->GetTransform().Position() + glm::vec3(0, 2, 0);
        benchmark::DoNotOptimize(world.physics.Raycast(from, to - from, 30));
    }
}

// The captured name becomes part of the case's name, so the mesh and heightfield runs are listed
// apart.
BENCHMARK_CAPTURE(BM_StepRigidTanks, mesh, Ground::Mesh)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepRigidTanks, heightfield, Ground::HeightField)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepWheeledTanks, mesh, Ground::Mesh)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepWheeledTanks, heightfield, Ground::HeightField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepDrivenTanks)->Arg(18)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRigidTankCount)->Arg(18)->Arg(30)->Unit(benchmark::kMicrosecond);
// No unit is set from here on, so these single queries are reported in the library's default,
// nanoseconds.
BENCHMARK_CAPTURE(BM_GroundRay, mesh, Ground::Mesh);
BENCHMARK_CAPTURE(BM_GroundRay, heightfield, Ground::HeightField);
BENCHMARK(BM_GroundFromGrid);
BENCHMARK_CAPTURE(BM_LineOfFire, mesh, Ground::Mesh);
BENCHMARK_CAPTURE(BM_LineOfFire, heightfield, Ground::HeightField);

}  // namespace

BENCHMARK_MAIN();

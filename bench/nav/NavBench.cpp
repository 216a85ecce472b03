// The cost of a battle world's navigation: a 200 x 200 m hilly terrain (1 m grid, 80 000 triangles)
// with 60 buildings and rocks, built with the default agent settings.
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

using namespace mg;

namespace {

// Builds the test world from fixed formulas and a fixed seed, so repeated calls give the same
// geometry. The benchmarks rely on that when they compare timings between runs.
NavGeometry World()
{
    NavGeometry g;
    constexpr int kN = 200;
    std::vector<glm::vec3> p;
    std::vector<uint32_t> idx;
    // 200 cells need 201 vertices a side. Subtracting 100 centres the grid, so x and z run from
    // -100 to 100, and the height stays within 3 m of zero.
    for (int r = 0; r <= kN; ++r)
        for (int c = 0; c <= kN; ++c)
            p.emplace_back(c - 100.0f, 3.0f * std::sin(c * 0.07f) * std::cos(r * 0.05f), r - 100.0f);
    for (int r = 0; r < kN; ++r)
        for (int c = 0; c < kN; ++c) {
            // A row holds 201 vertices, so that is the step from one row to the next: the cell at
            // r = 1, c = 0 has corners 201, 202, 402 and 403.
            const uint32_t i00 = r * (kN + 1) + c, i10 = i00 + 1, i01 = i00 + kN + 1, i11 = i01 + 1;
            // Two triangles per cell share the diagonal from i00 to i11 and wind the same way,
            // facing up. 200 x 200 cells give the 80 000 triangles.
            idx.insert(idx.end(), {i00, i01, i11, i00, i11, i10});
        }
    g.Append(p, idx);
    Random random(42);
    for (int i = 0; i < 60; ++i) {
        // This is the lowest corner of the box and not its centre. Starting at y = -1 with a
        // height of 3 to 10 m puts the tops between 2 and 9 m.
        const glm::vec3 at(random.Range(-90.0f, 90.0f), -1, random.Range(-90.0f, 90.0f));
        const glm::vec3 size(random.Range(2.0f, 12.0f), random.Range(3.0f, 10.0f), random.Range(2.0f, 12.0f));
        std::vector<glm::vec3> box;
        // The bits of k choose the corner: 1 moves along x, 2 along y and 4 along z. Corner 5 is
        // therefore far in x and z but at the base. The index list below depends on this
        // numbering.
        for (int k = 0; k < 8; ++k)
            box.push_back(at + glm::vec3(k & 1 ? size.x : 0, k & 2 ? size.y : 0, k & 4 ? size.z : 0));
        // Two triangles for each of the six faces, in the order top, bottom, near z, far z, near
        // x, far x. The indices are local to this box and start at 0 again for the next one.
        g.Append(box, {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 2, 3, 0, 3, 1,
                       4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5});
    }
    return g;
}

// Sets three fields and leaves the others at their defaults. The radius of 2.0 spans five cells of
// 0.4, and a smaller cell size would raise the build cost along with the detail.
NavBuildSettings TankSettings()
{
    NavBuildSettings s;
    s.agentRadius = 2.0f;
    s.agentHeight = 2.5f;
    s.cellSize = 0.4f;
    return s;
}

void BM_BuildNavMesh(benchmark::State& state, NavBuildSettings settings)
{
    // The geometry is made outside the loop, so only the mesh build is timed.
    const NavGeometry world = World();
    for (auto _ : state) {
        auto mesh = NavMesh::Build(world, settings);
        if (!mesh)
            state.SkipWithError("build failed");
        else
            state.counters["polygons"] = mesh->PolygonCount();
    }
}

void BM_LoadCachedNavMesh(benchmark::State& state)
{
    const NavGeometry world = World();
    const auto file = std::filesystem::temp_directory_path() / "mg-bench-world.nav";
    auto built = NavMesh::Build(world, TankSettings());
    built->Save(file);
    // Computed from the same geometry and settings as the saved mesh, so it is the hash that
    // matches the file. Changing the settings in only one of these calls would break that match.
    const uint64_t hash = NavMesh::HashInput(world, TankSettings());
    for (auto _ : state) {
        // Hashing the world is part of deciding whether the cache holds.
        benchmark::DoNotOptimize(NavMesh::HashInput(world, TankSettings()));
        benchmark::DoNotOptimize(NavMesh::Load(file, hash));
    }
    std::filesystem::remove(file);
}

void BM_FindPathAcross(benchmark::State& state)
{
    auto mesh = NavMesh::Build(World(), TankSettings());
    Random random(3);
    for (auto _ : state) {
        // Starts lie at x = -95 to -60 and goals at 60 to 95, so the ends are at least 120 m
        // apart. Both use y = 0 although the ground there can be up to 3 m higher or lower.
        const glm::vec3 a(random.Range(-95.0f, -60.0f), 0, random.Range(-95.0f, 95.0f));
        const glm::vec3 b(random.Range(60.0f, 95.0f), 0, random.Range(-95.0f, 95.0f));
        benchmark::DoNotOptimize(mesh->FindPath(a, b));
    }
}

void BM_Crowd30(benchmark::State& state)
{
    Registry registry;
    ScopedRegistry scope(registry);
    NavSystem nav;
    // The system is registered before any agent is created, and the mesh is set before the first
    // random point is asked of it.
    registry.Set<NavSystem>(&nav);
    nav.SetNavMesh(std::shared_ptr<NavMesh>(NavMesh::Build(World(), TankSettings())));
    auto scene = std::make_unique<Scene>("Bench");
    Random random(5);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        GameObject& o = scene->CreateObject("Agent");
        // Each object is put on a point of the mesh before it gets its agent, so the agent does
        // not begin at the origin.
        o.GetTransform().SetPosition(*nav.Mesh()->RandomPoint(random));
        auto& agent = o.AddComponent<NavMeshAgent>();
        agent.SetRadius(2);
        agent.SetSpeed(6);
        agents.push_back(&agent);
    }
    int frame = 0;
    for (auto _ : state) {
        // True on frames 0, 120, 240 and so on, which is every 2 s of simulated time at 60 steps a
        // second. All 30 agents get new goals on the same frame, so the average includes that
        // burst.
        if (frame++ % 120 == 0)
            for (NavMeshAgent* agent : agents)
                agent->SetDestination(*nav.Mesh()->RandomPoint(random));
        nav.Update(1.0f / 60);
    }
    // Takes the agents down while the navigation system and the registry are still alive.
    scene.reset();
}

// Iterations() fixes the count for the two build runs, so the library does not repeat a slow build
// until its usual minimum time is reached.
BENCHMARK_CAPTURE(BM_BuildNavMesh, tank_agent, TankSettings())->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_BuildNavMesh, default_settings, NavBuildSettings{})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadCachedNavMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPathAcross)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crowd30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// What the generated content costs: loading a battle world (layout, meshes, colliders and the cached
// navigation mesh, with cold caches), building a world's navigation mesh from scratch, and building
// each tank model, with its triangle count.
#include "platform/engine/Scene.h"
#include "platform/nav/NavMesh.h"
#include "tools/contentgen/gen/ContentSession.h"
#include "tools/contentgen/gen/TankContent.h"
#include "core/ContentNames.h"
#include "battle/content/NavGeometryGather.h"
#include "battle/content/WorldNavigation.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace mg;
using namespace mg::content;

namespace {

// Times three pieces of content work on one shared session, made on the first call to Session()
// and kept until the process ends. The world cases put a world's layout into a fresh scene, then
// either load its stored navigation mesh or gather its geometry and build a new one. The tank case
// builds models from a table read once. Caches outlive a case, so the world cases drop them before
// they start loading.
ContentSession& Session()
{
    static ContentSession session(std::string(MG_SOURCE_DIR) + "/resources", std::string(MG_BINARY_DIR) + "/resources");
    return session;
}

void BM_WorldLoad(benchmark::State& state)
{
    const std::string_view world = ContentNames::WORLD_NAMES[size_t(state.range(0))];
    state.SetLabel(std::string(world));
    for (auto _ : state) {
        // Sits inside the timed loop, so each iteration starts cold; outside it, only the first
        // would.
        Session().ForgetCaches();
        Scene scene{std::string(world)};
        GameObject* root = scene.Instantiate(ContentNames::WorldLayoutPath(world));
        WorldNavigation* nav = scene.FindObjectOfType<WorldNavigation>();
        // EnsureLoaded is part of the condition so that the navigation mesh counts in the measured
        // time.
        if (!root || !nav || !nav->EnsureLoaded()) {
            state.SkipWithError("the world did not load; run the content build first");
            return;
        }
        benchmark::DoNotOptimize(nav->Mesh().get());
    }
}
BENCHMARK(BM_WorldLoad)->DenseRange(0, ContentNames::WORLD_COUNT - 1)->Unit(benchmark::kMillisecond);

void BM_NavMeshBuild(benchmark::State& state)
{
    const std::string_view world = ContentNames::WORLD_NAMES[size_t(state.range(0))];
    state.SetLabel(std::string(world));
    Session().ForgetCaches();
    Scene scene{std::string(world)};
    if (!scene.Instantiate(ContentNames::WorldLayoutPath(world))) {
        state.SkipWithError("the world did not load; run the content build first");
        return;
    }
    // Gathered once before the loop, so the timing covers the build and not the scene's loading.
    const NavGeometry geometry = GatherNavGeometry(scene);
    int polygons = 0;
    for (auto _ : state) {
        const auto mesh = NavMesh::Build(geometry, WorldNavSettings());
        // A build that gives no mesh shows as 0 polygons and does not stop the case.
        polygons = mesh ? mesh->PolygonCount() : 0;
    }
    state.counters["triangles in"] = double(geometry.indices.size() / 3);
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild)->DenseRange(0, ContentNames::WORLD_COUNT - 1)->Unit(benchmark::kMillisecond);

void BM_BuildTank(benchmark::State& state)
{
    // Shared by the 30 cases. After a failed load the flag stays false, so the next case tries
    // again.
    static TankSet set;
    static bool loaded = false;
    if (!loaded) {
        std::string error;
        loaded = LoadTankSet(Session().GetResources(), set, error);
        if (!loaded) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    const size_t i = size_t(state.range(0));
    // The registered range is fixed at 0 to 29 while the table's length comes from the resources,
    // so the index is checked first.
    if (i >= set.descs.size()) {
        state.SkipWithError("no such tank");
        return;
    }
    state.SetLabel(set.descs[i].name);
    size_t triangles = 0;
    for (auto _ : state)
        triangles = BuildTank(set.descs[i]).meshes.TriangleCount();
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_BuildTank)->DenseRange(0, 29)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

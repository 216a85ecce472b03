// A battle scene's start, per world: from the end of the loading scene to the first battle frame
// with the player's tank (found by its controller) and the four mercenaries in place, the world's
// navigation mesh cached by the build. The loading scene before it is built untimed. Goal: under 1 s.
// Counter: ms, the mean start.
#include "app/GameServices.h"
#include "battle/TankController.h"
#include "core/ContentNames.h"
#include "core/DataManager.h"
#include "platform/engine/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

constexpr double kFrame = 1.0 / 120;
constexpr int kMercenaries = 4;

bool Ready(mg::Scene& scene)
{
    const TankController* controller = scene.FindObjectOfType<TankController>();
    return controller && controller->TargetTank &&
           scene.Tagged(ContentNames::TAG_FRIEND).size() == static_cast<size_t>(kMercenaries);
}

void BM_SceneStart(benchmark::State& state)
{
    GameServices game;
    GameSetup setup;
    setup.m_ResourceRoots = {std::filesystem::path(MG_SOURCE_DIR) / "resources",
                             std::filesystem::path(MG_BINARY_DIR) / "resources"};
    setup.m_Video.headless = true;
    setup.m_DataFolder = std::filesystem::temp_directory_path() / "mg-bench-scene-start";
    std::string error;
    if (!game.Build(setup, error)) {
        std::fprintf(stderr, "bench_battle: %s\n", error.c_str());
        std::abort();
    }
    DataManager& data = game.GetData();
    for (int i = 0; i < kMercenaries; ++i)
        data.GetAccount().m_nMercenarySlot[size_t(i)] = 1002 + 3 * i;
    const std::string world(ContentNames::WORLD_NAMES[size_t(state.range(0))]);
    mg::Application& app = game.GetApp();
    double total = 0;
    for (auto _ : state) {
        game.GetScenes().LoadScene("Loading");
        app.ApplyPendingLoad();
        app.RunFrame(kFrame);
        const auto start = std::chrono::steady_clock::now();
        game.GetScenes().LoadScene(world);
        app.ApplyPendingLoad();
        int frames = 0;
        do {
            app.RunFrame(kFrame);
        } while (!Ready(*game.GetScenes().ActiveScene()) && ++frames < 120);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (frames >= 120) {
            state.SkipWithError("the player's tank or the mercenaries never came");
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["ms"] = benchmark::Counter(total * 1000.0 / double(state.iterations()));
    game.Shutdown();
}
BENCHMARK(BM_SceneStart)
    ->Name("SceneStart")
    ->DenseRange(0, 3)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The largest battle the game plays, headless on the game's own services: World_01 at wave 99, its
// enemy base filled to the wave's 13 alive at once (then topped up by its own 5 s timer as they die),
// 4 mercenaries from the team's slots and the player's tank from the controller, every tank on its own
// AI (the player's switched on, as auto-control does): they find their way on the navigation mesh,
// close in and fire, so shells, blasts and machine-gun rounds are live. After 3 s of warm-up, 20 s of
// frames of 1/120 s (the frame rate the game aims at) are timed one by one.
// Counters: median_ms and p99_ms of a frame, tanks (at the start), alive (at the end), projectiles
// (in flight, the mean over the timed frames), nav_ms (the navigation crowd's share of a frame, timed
// inside it) and ray_ms (the AIs' line-of-fire rays of a frame, cast again after it and timed apart:
// the frame itself is not slowed by the measuring). Run it on one core:
// taskset -c 0 build/bench/bench_battle
#include "app/GameServices.h"
#include "battle/Spawner.h"
#include "battle/Tank.h"
#include "battle/TankAI.h"
#include "battle/TankController.h"
#include "core/ContentNames.h"
#include "core/DataManager.h"
#include "core/TankData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/Projectile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 120;
constexpr int kWarmUpFrames = 3 * 120;
constexpr int kTimedFrames = 20 * 120;
constexpr int kEnemies = 13, kMercenaries = 4;

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The navigation crowd's fixed steps, in their place before physics, with the time they take.
class TimedNav : public mg::FrameSystem {
public:
    explicit TimedNav(mg::NavSystem& nav) : m_Nav(nav) {}
    void Run(mg::FramePhase phase) override
    {
        const auto start = Clock::now();
        m_Nav.Run(phase);
        m_dMs += Ms(Clock::now() - start);
    }
    void OnSceneUnloading(mg::Scene& scene) override { m_Nav.OnSceneUnloading(scene); }
    double TakeMs() { return std::exchange(m_dMs, 0.0); }

private:
    mg::NavSystem& m_Nav;
    double m_dMs = 0;
};

class Wave99 {
public:
    Wave99()
    {
        GameSetup setup;
        setup.m_ResourceRoots = {std::filesystem::path(MG_SOURCE_DIR) / "resources",
                                 std::filesystem::path(MG_BINARY_DIR) / "resources"};
        setup.m_Video.headless = true;
        setup.m_DataFolder = std::filesystem::temp_directory_path() / "mg-bench-battle";
        setup.m_nSeed = 99;
        std::string error;
        if (!m_Game.Build(setup, error)) {
            std::fprintf(stderr, "bench_battle: %s\n", error.c_str());
            std::abort();
        }
        mg::Application& app = m_Game.GetApp();
        app.RemoveSystem(m_Game.GetNav());
        app.RemoveSystem(m_Game.GetPhysics());
        app.AddSystem(mg::FramePhase::FixedStep, m_Nav);
        app.AddSystem(mg::FramePhase::FixedStep, m_Game.GetPhysics());
        DataManager& data = m_Game.GetData();
        data.m_nBattleMode = BattleMode::ULTIMATE;
        data.GetPlayData().m_nWave = 99;
        for (int i = 0; i < kMercenaries; ++i)
            data.GetAccount().m_nMercenarySlot[size_t(i)] = 1002 + 3 * i;
        m_Game.GetScenes().LoadScene(std::string(ContentNames::WORLD_NAMES[0]));
        m_Game.GetApp().ApplyPendingLoad();
        m_Game.GetApp().RunFrame(kFrame);
        LineUp();
    }

    // The scene ends while the timed crowd still stands in the frame's table.
    ~Wave99() { m_Game.Shutdown(); }
    Wave99(const Wave99&) = delete;
    Wave99& operator=(const Wave99&) = delete;

    // One frame of the game, timed; then the rays every AI with a target cast in it, timed apart.
    double Frame()
    {
        const auto start = Clock::now();
        m_Game.GetApp().RunFrame(kFrame);
        const double ms = Ms(Clock::now() - start);
        const auto rays = Clock::now();
        int clear = 0;
        for (const Tank* tank : Scene().Live<Tank>())
            if (const TankAI* ai = tank->Owner().GetComponent<TankAI>(); ai && ai->currentTarget)
                clear += ai->HasLineOfFire() ? 1 : 0;
        m_dRayMs = Ms(Clock::now() - rays);
        benchmark::DoNotOptimize(clear);
        return ms;
    }
    double NavMs() { return m_Nav.TakeMs(); }
    double RayMs() const { return m_dRayMs; }

    int Projectiles()
    {
        int n = 0;
        for (const mg::Projectile* p : Scene().Live<mg::Projectile>())
            n += p->Flying() ? 1 : 0;
        return n;
    }
    int Alive()
    {
        const auto live = Scene().Live<Tank>();
        return static_cast<int>(std::count_if(live.begin(), live.end(), [](const Tank* t) { return !t->IsDead(); }));
    }
    int Tanks() const { return m_nTanks; }

private:
    mg::Scene& Scene() { return *m_Game.GetScenes().ActiveScene(); }

    // The enemy base brings the wave's most alive at once; the controller finds its tank a moment
    // after the start; then every tank's AI runs.
    void LineUp()
    {
        Spawner* base = Scene().Find(ContentNames::ENEMY_BASE)->GetComponent<Spawner>();
        for (int tries = 0; tries < 1000 && base->ObjectsNumber < base->MaxSpawn; ++tries)
            base->Spawn();
        const TankController* controller = Scene().FindObjectOfType<TankController>();
        for (int i = 0; i < 60 && !controller->TargetTank; ++i)
            m_Game.GetApp().RunFrame(kFrame);
        if (base->ObjectsNumber != kEnemies || !controller->TargetTank) {
            std::fprintf(stderr, "bench_battle: %d enemies, %s player\n", base->ObjectsNumber,
                         controller->TargetTank ? "a" : "no");
            std::abort();
        }
        for (Tank* tank : Scene().Live<Tank>()) {
            if (TankAI* ai = tank->Owner().GetComponent<TankAI>())
                ai->SetEnabled(true);  // the player's too, as auto-control switches it
            ++m_nTanks;
        }
    }

    GameServices m_Game;
    TimedNav m_Nav{m_Game.GetNav()};
    int m_nTanks = 0;
    double m_dRayMs = 0;
};

void BM_Wave99(benchmark::State& state)
{
    for (auto _ : state) {
        Wave99 battle;
        const int tanks = battle.Tanks();
        for (int i = 0; i < kWarmUpFrames; ++i)
            battle.Frame();
        std::vector<double> frames;
        frames.reserve(kTimedFrames);
        double projectiles = 0, navMs = 0, rayMs = 0;
        battle.NavMs();
        for (int i = 0; i < kTimedFrames; ++i) {
            frames.push_back(battle.Frame());
            projectiles += battle.Projectiles();
            navMs += battle.NavMs();
            rayMs += battle.RayMs();
        }
        double total = 0;
        for (double ms : frames)
            total += ms;
        state.SetIterationTime(total / 1000.0);
        std::sort(frames.begin(), frames.end());
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
        state.counters["tanks"] = tanks;
        state.counters["alive"] = battle.Alive();
        state.counters["projectiles"] = projectiles / kTimedFrames;
        state.counters["nav_ms"] = navMs / kTimedFrames;
        state.counters["ray_ms"] = rayMs / kTimedFrames;
    }
}
BENCHMARK(BM_Wave99)->Name("Wave99")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

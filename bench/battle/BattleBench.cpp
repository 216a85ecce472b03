// The largest battle the game plays, headless on the game's own services: World_01 with the wave-99
// line-up (13 enemies of types 0-7 in turn from the enemy base's pods, 4 mercenaries and the player's
// tank at their base), every tank driving a loop of its own and firing both guns at its nearest
// opponent on a fixed schedule, so shells, blasts and machine-gun rounds are live. After 3 s of
// warm-up, 20 s of frames of 1/120 s (the frame rate the game aims at) are timed one by one.
// Counters: median_ms and p99_ms of a frame, tanks (at the start), alive (at the end), projectiles
// (in flight, the mean over the timed frames). Run it on one core: taskset -c 0 build/bench/bench_battle
#include "app/GameServices.h"
#include "battle/Tank.h"
#include "core/ContentNames.h"
#include "core/DataManager.h"
#include "core/TankData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/TargetFinder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 120;
constexpr int kWarmUpFrames = 3 * 120;
constexpr int kTimedFrames = 20 * 120;
constexpr int kEnemies = 13, kMercenaries = 4;
constexpr float kReach = 400;

// Each tank's share of the fixed schedule: a loop to drive, and when to fire.
struct Crew {
    mg::Ref<Tank> tank;
    std::vector<std::string> targets;
    float turn = 0;    // steering, -1..1: each tank circles its own way
    double phase = 0;  // seconds into its 3 s firing cycle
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
        m_Game.GetScenes().LoadScene(std::string(ContentNames::WORLD_NAMES[0]));
        m_Game.GetApp().ApplyPendingLoad();
        m_Game.GetApp().RunFrame(kFrame);
        DataManager& data = m_Game.GetData();
        data.m_nGameState = GameState::PLAY;
        data.m_nBattleMode = BattleMode::ULTIMATE;
        data.GetPlayData().m_nWave = 99;
        LineUp();
    }

    // One frame: the schedule, then the game's frame, timed together as the AI's frame would be.
    double Frame()
    {
        const auto start = std::chrono::steady_clock::now();
        Command();
        m_Game.GetApp().RunFrame(kFrame);
        m_dClock += kFrame;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    int Projectiles()
    {
        int n = 0;
        for (const mg::Projectile* p : Scene().Live<mg::Projectile>())
            n += p->Flying() ? 1 : 0;
        return n;
    }
    int Alive()
    {
        return static_cast<int>(
            std::count_if(m_Crews.begin(), m_Crews.end(), [](const Crew& c) { return c.tank && !c.tank->IsDead(); }));
    }
    int Tanks() const { return static_cast<int>(m_Crews.size()); }

private:
    mg::Scene& Scene() { return *m_Game.GetScenes().ActiveScene(); }

    void Place(const std::string& path, const std::string& spot, const glm::vec3& offset)
    {
        const mg::GameObject* at = Scene().Find(spot);
        mg::GameObject* obj = at ? Scene().Instantiate(path) : nullptr;
        if (!obj) {
            std::fprintf(stderr, "bench_battle: cannot place %s at %s\n", path.c_str(), spot.c_str());
            std::abort();
        }
        obj->GetTransform().SetPosition(at->GetTransform().Position() + at->GetTransform().Rotation() * offset);
        obj->GetTransform().SetRotation(at->GetTransform().Rotation());
        const bool bEnemy = obj->CompareTag(ContentNames::TAG_ENEMY);
        const int n = static_cast<int>(m_Crews.size());
        m_Crews.push_back({obj->GetComponent<Tank>(),
                           bEnemy ? std::vector<std::string>{"Player", "Friend"} : std::vector<std::string>{"Enemy"},
                           (n % 2 ? 0.35f : -0.35f) * (1.0f + 0.1f * float(n % 4)), 0.23 * n});
    }

    void LineUp()
    {
        DataManager& data = m_Game.GetData();
        const auto model = [&](int nID) { return data.GetTankData().GetModel(nID).value_or(""); };
        const Account& account = data.GetAccount();
        Place(ContentNames::PlayerTemplatePath(model(account.GetPlayer(account.m_nSelectTankSlot).GetID())),
              std::string(ContentNames::PLAYER_SPAWN), {0, 0, 0});
        for (int i = 0; i < kMercenaries; ++i)
            Place(ContentNames::FriendTemplatePath(model(1002 + 3 * i)), ContentNames::MercenarySpawnName(i),
                  {0, 0, 0});
        for (int i = 0; i < kEnemies; ++i)
            Place(ContentNames::EnemyTemplatePath(i % ContentNames::ENEMY_TYPE_COUNT),
                  ContentNames::SpawnPodName(i % 5), {0, 0, -9.0f * float(i / 5)});
    }

    // Drive the loop, aim at the nearest opponent, the cannon once a cycle and a burst of the machine gun.
    void Command()
    {
        const mg::TargetFinder finder(Scene());
        for (Crew& c : m_Crews) {
            Tank* tank = c.tank.Get();
            if (!tank || tank->IsDead())
                continue;
            tank->Move({c.turn, 1.0f});
            const mg::GameObject* target =
                finder.Nearest(tank->GetTransform().Position(), c.targets, kReach, &tank->Owner());
            if (target)
                tank->Aim(target->GetTransform().Position() + glm::vec3(0, 1.2f, 0));
            const double t = std::fmod(m_dClock + c.phase, 3.0);
            if (target && t < kFrame)
                tank->FireWeapon(0);
            else if (target && t > 1.0 && t < 1.6)
                tank->FireWeapon(1);
        }
    }

    GameServices m_Game;
    std::vector<Crew> m_Crews;
    double m_dClock = 0;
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
        double projectiles = 0;
        for (int i = 0; i < kTimedFrames; ++i) {
            frames.push_back(battle.Frame());
            projectiles += battle.Projectiles();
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
    }
}
BENCHMARK(BM_Wave99)->Name("Wave99")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

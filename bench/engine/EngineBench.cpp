// The engine's own cost per frame for a battle-sized scene, headless on one core: 30 tanks from the
// content's templates resting on a ground, 60 projectiles flying, 30 HUD bars and a canvas of 200
// widgets, a camera and a light. Side by side:
//   Frame       a whole frame of the game's pipeline (every phase; no GL, so nothing is drawn)
//   Physics     the physics step alone (Bullet's cost, inside Frame)
//   Components  the scene's Start/FixedUpdate/Update/LateUpdate passes alone
//   UiLayout    one layout of the scene's widgets (the UI phase does one a frame)
//   RenderList  gathering what the cameras would draw (the render phase with a renderer)
// Each iteration is one frame's worth; engine overhead = Frame - Physics, aimed at 0.1 ms a frame.
#include "app/GameServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Flies straight on and comes back round, like a shell from a pool.
struct Projectile : mg::Component {
    float travelled = 0;
    void Update() override
    {
        const float step = 60.0f * mg::Registry::Current().Get<mg::Time>().DeltaTime();
        travelled += step;
        mg::Transform& t = GetTransform();
        t.SetPosition(travelled > 200 ? t.Position() - t.Forward() * 200.0f : t.Position() + t.Forward() * step);
        if (travelled > 200)
            travelled = 0;
    }
};

std::string CanvasLayout()
{
    std::string children;
    auto add = [&](const std::string& object) { children += (children.empty() ? "" : ",") + object; };
    for (int i = 0; i < 30; ++i)  // HUD bars over the tanks
        add("{\"name\": \"Bar" + std::to_string(i) + "\", \"components\": [{\"type\": \"Rect\", \"position\": [" +
            std::to_string(40 * (i % 10)) + ", " + std::to_string(30 * (i / 10)) +
            "], \"size\": [60, 8]}, {\"type\": \"Sprite\", \"sprite\": \"ui_tab\", \"fillAmount\": 0.6}]}");
    for (int i = 0; i < 100; ++i) {  // the rest of the interface: 100 panels with a caption each
        const std::string at = std::to_string(12 * (i % 40)) + ", " + std::to_string(200 + 40 * (i / 40));
        add("{\"name\": \"Panel" + std::to_string(i) + "\", \"components\": [{\"type\": \"Rect\", \"position\": [" +
            at +
            "], \"size\": [100, 30]}, {\"type\": \"Sprite\", \"sprite\": \"ui_panel_title\"}], \"children\": "
            "[{\"name\": "
            "\"Caption\", \"components\": [{\"type\": \"Rect\", \"anchor\": \"stretch\"}, {\"type\": \"Label\", "
            "\"text\": "
            "\"Ready\"}]}]}");
    }
    return "{\"objects\": [{\"name\": \"UI Root\", \"components\": [{\"type\": \"Rect\", \"anchor\": \"stretch\"}], "
           "\"children\": [" +
           children + "]}]}";
}

class BattleScene {
public:
    BattleScene()
    {
        GameSetup setup;
        setup.m_ResourceRoots = {std::filesystem::path(MG_SOURCE_DIR) / "resources",
                                 std::filesystem::path(MG_BINARY_DIR) / "resources"};
        setup.m_Video.headless = true;
        setup.m_DataFolder = std::filesystem::temp_directory_path() / "mg-bench-engine";
        std::string error;
        if (!m_Game.Build(setup, error)) {
            std::fprintf(stderr, "bench_engine: %s\n", error.c_str());
            std::abort();
        }
        m_Game.GetScenes().Register("Battle", [this](mg::Scene& scene) { return Build(scene); });
        m_Game.GetScenes().LoadScene("Battle");
        m_Game.GetApp().ApplyPendingLoad();
        for (int i = 0; i < 120; ++i)  // the tanks settle, everything has started
            m_Game.GetApp().RunFrame();
    }

    GameServices& Game() { return m_Game; }
    mg::Scene& Scene() { return *m_Game.GetScenes().ActiveScene(); }

private:
    bool Build(mg::Scene& scene)
    {
        std::string error;
        auto layout = mg::ObjectTemplate::Parse(
            "{\"objects\": [{\"name\": \"Ground\", \"components\": [{\"type\": \"BoxCollider\", \"size\": [400, 1, "
            "400]}]},"
            "{\"name\": \"Sun\", \"components\": [{\"type\": \"Light\"}]},"
            "{\"name\": \"Main Camera\", \"tag\": \"MainCamera\", \"components\": [{\"type\": \"Camera\"}]}]}",
            "battle", error);
        if (!layout)
            return false;
        layout->Build(scene, nullptr);
        scene.Find("Ground")->GetTransform().SetPosition({0, -0.5f, 0});
        scene.Find("Main Camera")->GetTransform().SetPosition({0, 30, -80});
        for (int i = 0; i < 30; ++i) {
            mg::GameObject* tank = scene.Instantiate("Tanks/Enemy/Enemy_" + std::to_string(i % 8));
            if (!tank)
                return false;
            tank->GetTransform().SetPosition({-75.0f + 10.0f * (i % 15), 0.2f, i < 15 ? -20.0f : 20.0f});
        }
        for (int i = 0; i < 60; ++i) {
            mg::GameObject& shell = scene.CreateObject("Shell" + std::to_string(i));
            shell.GetTransform().SetPosition({-60.0f + 2.0f * i, 1.5f, -20.0f});
            shell.GetTransform().SetEulerAngles({0, float(i * 37 % 360), 0});
            shell.AddComponent<Projectile>();
        }
        auto canvas = mg::ObjectTemplate::Parse(CanvasLayout(), "canvas", error);
        if (!canvas)
            return false;
        canvas->Build(scene, nullptr);
        return true;
    }

    GameServices m_Game;
};

BattleScene& World()
{
    static BattleScene world;
    return world;
}

void BM_Frame(benchmark::State& state)
{
    for (auto _ : state)
        World().Game().GetApp().RunFrame(1.0 / 60);
    state.counters["objects"] = double(World().Scene().ObjectCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_Physics(benchmark::State& state)
{
    for (auto _ : state)
        World().Game().GetPhysics().Step(1.0f / 60);
}
BENCHMARK(BM_Physics)->Unit(benchmark::kMicrosecond);

void BM_Components(benchmark::State& state)
{
    mg::Scene& scene = World().Scene();
    for (auto _ : state) {
        scene.RunStart();
        scene.RunFixedUpdate();
        scene.RunUpdate();
        scene.RunLateUpdate();
    }
}
BENCHMARK(BM_Components)->Unit(benchmark::kMicrosecond);

void BM_UiLayout(benchmark::State& state)
{
    mg::UiSystem& ui = World().Game().GetUi();
    for (auto _ : state)
        ui.Refresh();
    state.counters["widgets"] = double(ui.SceneTree().Items().size());
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

void BM_RenderList(benchmark::State& state)
{
    mg::RenderScene list;
    std::vector<mg::CameraView> cameras;
    for (auto _ : state) {
        mg::RenderSystem::Gather(World().Scene(), list, cameras);
        benchmark::DoNotOptimize(cameras.data());
    }
}
BENCHMARK(BM_RenderList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

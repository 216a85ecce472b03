// Frames per second of a battle-sized scene under the offscreen (software) driver, per graphics
// level: 20 tank-sized models on a height-field terrain (as in the game's worlds: textured with
// their ground detail picture, receiving shadows but casting none), smoke and explosions, shadows,
// and the render size, renderer quality and image effects each level switches on, on a 1280 x 720
// display. Run it with LP_NUM_THREADS set to see a weak machine:
// "LP_NUM_THREADS=2 build/bench/bench_render".
#include "bench/render/BenchStack.h"
#include "platform/render/Canvas.h"
#include "platform/render/HeightField.h"
#include "platform/render/MeshBuilder.h"
#include "platform/window/Window.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

using namespace mg;
using mgbench::BenchStack;

namespace {

MeshData TankModel()
{
    MeshData m = MakeBox({3.2f, 1.0f, 5.6f});                                                  // hull
    m.Append(MakeBox({2.2f, 0.8f, 2.6f}), glm::translate(glm::mat4(1.0f), {0, 0.9f, -0.3f}));  // turret
    m.Append(MakeCylinder(0.14f, 3.2f, 16),
             glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0.95f, 2.4f}), glm::radians(90.0f), {1, 0, 0}));
    for (float side : {-1.0f, 1.0f}) {
        m.Append(MakeBox({0.7f, 1.1f, 6.0f}), glm::translate(glm::mat4(1.0f), {side * 1.8f, -0.25f, 0}));  // tracks
        for (int i = 0; i < 6; ++i)
            m.Append(MakeCylinder(0.4f, 0.3f, 12),
                     glm::rotate(glm::translate(glm::mat4(1.0f), {side * 1.8f, -0.4f, -2.3f + i * 0.92f}),
                                 glm::radians(90.0f), {0, 0, 1}));
    }
    return m;
}

struct World {
    Mesh tank{TankModel()};
    // Starts empty because the constructor must first fill the height field from which the mesh is
    // made.
    Mesh terrain{MeshData{}};
    Material tankMat, terrainMat;
    std::vector<ParticleSystem> smoke;
    ParticleSystem explosion{ParticlePresets::Explosion(), 11};
    RenderScene scene;
    CameraView camera;

    // `ground`: the worlds' ground detail picture (null draws the terrain untextured).
    explicit World(TexturePtr ground)
    {
        HeightField field(129, 129, 2.0f, {-128, 0, -128});
        for (int r = 0; r < 129; ++r)
            for (int c = 0; c < 129; ++c)
                field.Set(c, r,
                          2.5f * std::sin(c * 0.11f) * std::cos(r * 0.07f) + 0.8f * std::sin(c * 0.5f + r * 0.3f));
        terrain.SetData(field.BuildMesh(7.0f));
        terrainMat.color = {0.42f, 0.5f, 0.3f, 1};
        terrainMat.texture = std::move(ground);
        terrainMat.specular = 0.04f;
        terrainMat.shininess = 6;
        tankMat.color = {0.35f, 0.4f, 0.3f, 1};
        scene.environment.fog.mode = FogMode::Linear;
        scene.environment.fog.start = 60;
        scene.environment.fog.end = 240;
        scene.Add(terrain, terrainMat, glm::mat4(1.0f), false);
        for (int i = 0; i < 20; ++i) {
            const float x = float(i % 5) * 12.0f - 24.0f, z = float(i / 5) * 14.0f + 6.0f;
            const glm::mat4 model = glm::rotate(glm::translate(glm::mat4(1.0f), {x, field.Sample(x, z) + 1.0f, z}),
                                                glm::radians(i * 37.0f), {0, 1, 0});
            scene.Add(tank, tankMat, model);
        }
        for (int i = 0; i < 6; ++i) {
            smoke.emplace_back(ParticlePresets::Smoke(), 100 + i);
            smoke.back().SetEmitter({float(i) * 8.0f - 20.0f, 2.0f, 20.0f}, {0, 1, 0});
            smoke.back().Play();
            for (int f = 0; f < 120; ++f)
                smoke.back().Update(1.0f / 60.0f);
        }
        for (const auto& s : smoke)
            scene.Add(s);
        scene.Add(explosion);
        camera.position = {0, 9, -22};
        camera.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -0.35f, 1)), glm::vec3(0, 1, 0));
        camera.farPlane = 400;
    }

    void Step(float dt)
    {
        for (auto& s : smoke)
            s.Update(dt);
        // A new burst of 48 starts only when the last one has died out completely, so the particle
        // load rises and falls over the frames.
        if (explosion.AliveCount() == 0)
            explosion.Emit(48, {0, 2, 30});
        explosion.Update(dt);
    }
};

void BM_Battle(benchmark::State& state)
{
    BenchStack* stack = BenchStack::ForCase(state);
    if (!stack)
        return;
    const int level = int(state.range(0));
    const TitleGraphics graphics = stack->ApplyLevel(level);
    Renderer& renderer = stack->GetRenderer();
    Window& window = stack->GetWindow();
    const Screen& screen = stack->GetScreen();
    World world(stack->GroundTexture());
    world.scene.environment.light.shadows = state.range(1) != 0;
    world.camera.effects.bloom.enabled = graphics.bBloom;
    world.camera.effects.vignette.enabled = graphics.bVignette;
    world.camera.effects.curves = DefaultGradeCurves();
    world.camera.effects.curves.enabled = graphics.bColorCorrection;
    world.camera.effects.grain.enabled = level >= 4;  // the gun-sight view at the top level
    Canvas canvas;
    float time = 0;
    auto frame = [&] {
        world.Step(1.0f / 60.0f);
        time += 1.0f / 60.0f;
        renderer.BeginFrame(screen.Width(), screen.Height(), time);
        renderer.RenderCamera(world.scene, world.camera);
        canvas.SetFrameSize(screen.Width(), screen.Height());
        canvas.DrawRect({20, 20, 300, 40}, {0, 0, 0, 0.5f});
        renderer.RenderCanvas(canvas);
        canvas.Reset();
        renderer.Present(window.DrawableWidth(), window.DrawableHeight());
        window.Swap();
        renderer.EndFrame();
        renderer.Finish();
    };
    // The software driver compiles shader variants on first use: keep that out of the timing.
    for (int i = 0; i < 3; ++i)
        frame();
    stack->StartTiming();
    for (auto _ : state)
        frame();
    stack->Report(state, level, state.range(1) ? "battle" : "battle without shadows");
}

}  // namespace

// Arguments: graphics level, shadows on; level 2 without shadows shows what they cost.
BENCHMARK(BM_Battle)->ArgsProduct({{0, 1, 2, 3, 4}, {1}})->Args({2, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

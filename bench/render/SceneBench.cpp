// Frames per second of the title and the lobby per graphics level, built from their layouts as the
// game builds them (the lobby with a catalogue tank on its stand), widgets drawn, at the render size
// and renderer quality of each level; the title camera gets the level's image effects.
#include "bench/render/BenchStack.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Binding.h"

using mgbench::BenchStack;

namespace {

void RunScene(benchmark::State& state, const char* what, mg::SceneManager::Builder builder)
{
    BenchStack* stack = BenchStack::ForCase(state);
    if (!stack)
        return;
    const int level = int(state.range(0));
    const TitleGraphics graphics = stack->ApplyLevel(level);
    stack->Scenes().Register("Bench", [builder, graphics](mg::Scene& scene) {
        if (!builder(scene))
            return false;
        for (mg::Camera* camera : scene.FindObjectsOfType<mg::Camera>()) {
            camera->SetEffectEnabled(mg::ImageEffect::Vignette, graphics.bVignette);
            camera->SetEffectEnabled(mg::ImageEffect::ColorCurves, graphics.bColorCorrection);
            camera->SetEffectEnabled(mg::ImageEffect::Bloom, graphics.bBloom);
        }
        return true;
    });
    stack->Scenes().LoadScene("Bench");
    // The load, the first frames and the software driver's shader compiles stay out of the timing.
    for (int i = 0; i < 5; ++i)
        stack->App().RunFrame();
    if (!stack->Scenes().ActiveScene() || stack->Scenes().ActiveScene()->Name() != "Bench") {
        state.SkipWithError("the scene did not load (is the content built?)");
        return;
    }
    stack->StartTiming();
    for (auto _ : state) {
        stack->App().RunFrame();
        stack->GetRenderer().Finish();
    }
    stack->Report(state, level, what);
}

void BM_Title(benchmark::State& state)
{
    RunScene(state, "title", [](mg::Scene& scene) { return mg::LoadLayout(scene, "Scenes/Title"); });
}

void BM_Lobby(benchmark::State& state)
{
    RunScene(state, "lobby", [](mg::Scene& scene) {
        return mg::LoadLayout(scene, "Scenes/Lobby") && scene.Instantiate("Tanks/Lobby/Sproutling");
    });
}

}  // namespace

BENCHMARK(BM_Title)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Lobby)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

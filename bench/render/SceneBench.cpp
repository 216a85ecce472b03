// Frames per second of the title and the lobby per graphics level, built from their layouts as the
// game builds them (the lobby with a catalogue tank on its stand), widgets drawn, at the render size
// and renderer quality of each level; the title camera gets the level's image effects as the title's
// graphics step gives them (the lobby's cameras have none).
#include "bench/render/BenchStack.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Binding.h"

#include <functional>

using mgbench::BenchStack;

namespace {

using Builder = std::function<bool(mg::Scene&, const TitleGraphics&)>;

void RunScene(benchmark::State& state, const char* what, Builder builder)
{
    BenchStack* stack = BenchStack::ForCase(state);
    if (!stack)
        return;
    const int level = int(state.range(0));
    const TitleGraphics graphics = stack->ApplyLevel(level);
    stack->Scenes().Register("Bench", [builder, graphics](mg::Scene& scene) { return builder(scene, graphics); });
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
    RunScene(state, "title", [](mg::Scene& scene, const TitleGraphics& graphics) {
        if (!mg::LoadLayout(scene, "Scenes/Title"))
            return false;
        mg::GameObject* object = scene.FindIncludingInactive("m_objCam");
        if (mg::Camera* camera = object ? object->GetComponent<mg::Camera>() : nullptr) {
            camera->DisableAllEffects();
            camera->SetEffectEnabled(mg::ImageEffect::Vignette, graphics.bVignette);
            camera->SetEffectEnabled(mg::ImageEffect::ColorCurves, graphics.bColorCorrection);
            camera->SetEffectEnabled(mg::ImageEffect::Bloom, graphics.bBloom);
        }
        return true;
    });
}

void BM_Lobby(benchmark::State& state)
{
    RunScene(state, "lobby", [](mg::Scene& scene, const TitleGraphics&) {
        return mg::LoadLayout(scene, "Scenes/Lobby") && scene.Instantiate("Tanks/Lobby/Sproutling");
    });
}

}  // namespace

BENCHMARK(BM_Title)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Lobby)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

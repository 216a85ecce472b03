#include "bench/render/BenchStack.h"

#include "platform/audio/AudioComponents.h"
#include "platform/ui/UiComponents.h"
#include "startup/GraphicsQuality.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace mgbench {

BenchStack* BenchStack::Get()
{
    static BenchStack* stack = [] {
        auto* s = new BenchStack();  // lives to the end: GL objects must not outlive the context's order
        if (!s->Start()) {
            delete s;
            return static_cast<BenchStack*>(nullptr);
        }
        return s;
    }();
    return stack;
}

BenchStack* BenchStack::ForCase(benchmark::State& state)
{
    BenchStack* stack = Get();
    if (!stack)
        state.SkipWithError("no offscreen GL context");
    return stack;
}

BenchStack::BenchStack() : m_Resources({MG_SOURCE_DIR "/resources", MG_BINARY_DIR "/resources"}) {}

bool BenchStack::Start()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    m_Registry.Set(&m_Time);
    m_Registry.Set(&m_Clock);
    m_Registry.Set(&m_Scenes);
    m_Registry.Set(&m_App);
    m_Registry.Set(&m_Resources);
    m_Registry.Set(&m_Templates);
    m_Registry.Set(&m_Types);
    m_Meshes = std::make_unique<mg::MeshLibrary>(m_Resources);
    m_Registry.Set(m_Meshes.get());
    m_Scope = std::make_unique<mg::ScopedRegistry>(m_Registry);
    mg::RegisterRenderComponents(m_Types);
    mg::RegisterUiComponents(m_Types);
    mg::RegisterAudioComponents(m_Types);
    m_App.SetFixedFrameStep(true);
    m_Time.SetTargetFrameRate(0);  // as fast as it renders

    mg::RenderStackOptions options;
    options.window.offscreen = true;
    options.window.vsync = false;
    options.window.width = 1280;
    options.window.height = 720;
    std::string error;
    m_Render = mg::RenderStack::Create(options, m_Resources, error);
    if (!m_Render || !m_Render->Rendering())
        return false;
    m_Render->Install(m_Registry, m_App);
    m_Ui.Install(m_Registry, m_App);
    for (const char* atlas : {"UI/Atlas", "UI/Tanks"})
        if (m_Resources.Locate(atlas, {".json"}))
            m_Ui.Sprites().AddAtlas(atlas);
    return true;
}

TitleGraphics BenchStack::ApplyLevel(int level)
{
    const TitleGraphics graphics = TitleGraphics::ForLevel(level);
    const ScreenSize display{1280, 720};
    const ScreenSize size = graphics.LoweredSize(display).value_or(display);
    GetScreen().SetResolution(size.nWidth, size.nHeight, false);
    GetRenderer().Configure(GraphicsQuality::ForLevel(level));
    return graphics;
}

namespace {

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

void BenchStack::StartTiming() { m_CpuStart = ProcessCpuSeconds(); }

void BenchStack::Report(benchmark::State& state, int level, const char* what)
{
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpuMs"] = (ProcessCpuSeconds() - m_CpuStart) * 1000.0 / double(std::max<int64_t>(1, state.iterations()));
    state.counters["width"] = GetScreen().Width();
    state.counters["shadowMap"] = GetRenderer().Settings().shadowMapSize;
    state.counters["triangles"] = GetRenderer().Stats().triangles;
    state.SetLabel(std::string(what) + ", graphics level " + std::to_string(level));
    // MG_BENCH_SHOTS=<folder>: the last frame of each case, to look at what was measured.
    if (const char* folder = std::getenv("MG_BENCH_SHOTS")) {
        std::string name = std::string(what) + "-level" + std::to_string(level) + ".png";
        std::replace(name.begin(), name.end(), ' ', '-');
        GetRenderer().SaveScreenshot(std::filesystem::path(folder) / name);
    }
}

}  // namespace mgbench

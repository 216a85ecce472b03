#include "bench/render/BenchStack.h"

#include "platform/audio/NullAudioBackend.h"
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

bool BenchStack::Start()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameSetup setup;
    setup.m_ResourceRoots = {MG_SOURCE_DIR "/resources", MG_BINARY_DIR "/resources"};
    setup.m_Video.window.offscreen = true;
    setup.m_Video.window.vsync = false;
    setup.m_Video.window.width = setup.m_nScreenWidth = 1280;
    setup.m_Video.window.height = setup.m_nScreenHeight = 720;
    setup.m_DataFolder = std::filesystem::temp_directory_path() / "mg-bench-render";
    setup.m_AudioBackend = std::make_shared<mg::NullAudioBackend>();
    std::string error;
    if (!m_Game.Build(setup, error) || !m_Game.GetRenderStack().Rendering())
        return false;
    m_Game.GetTime().SetTargetFrameRate(0);  // as fast as it renders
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
    state.counters["cpuMs"] =
        (ProcessCpuSeconds() - m_CpuStart) * 1000.0 / double(std::max<int64_t>(1, state.iterations()));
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

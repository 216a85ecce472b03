// Any bytes as an automation script (--script): loading refuses an unknown command with its line, and
// a loaded script runs the engine's own commands (waits, scene checks, clock moves) for a few frames
// without crashing, however odd its numbers and dates.
#include "platform/automation/CommandTable.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static mg::ScopedLogSink quiet([](mg::LogLevel, std::string_view) {});
    mg::Time time;
    mg::Clock clock;
    clock.StartAt(mg::CivilTime{2024, 5, 1, 12, 0, 0, 0}, mg::Clock::Mode::GameTime);
    mg::SceneManager scenes;
    mg::Application app{time, clock, scenes};
    app.SetFixedFrameStep(true);
    mg::CommandTable commands;
    mg::RegisterCoreCommands(commands);
    mg::Registry registry;
    registry.Set(&time);
    registry.Set(&clock);
    registry.Set(&scenes);
    registry.Set(&app);
    mg::ScopedRegistry scope(registry);

    mg::ScriptRunner runner(app, commands);
    std::string error;
    if (!runner.Load({reinterpret_cast<const char*>(data), size}, "fuzz.txt", error)) {
        if (error.rfind("fuzz.txt:", 0) != 0)
            std::abort();
        return 0;
    }
    app.AddSystem(mg::FramePhase::EarlyUpdate, runner);
    for (int frame = 0; frame < 8 && !app.Stopping(); ++frame)
        app.RunFrame();
    (void)clock.Now().ToIso();
    app.RemoveSystem(runner);
    return 0;
}

// Any bytes as a template or scene layout: parsing refuses with "source:line" or a path into the tree,
// and what parses builds a scene of the real widget, render and audio components, which the widget
// kit then lays out. Bad settings are data errors, never a crash.
#include "platform/ads/AdService.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "platform/render/RenderStack.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

#include <cstdlib>
#include <memory>

namespace {

// The services a layout's components look for, with the game's own resources for nested templates,
// sprites and fonts. Built once: loading fonts and atlases per input would drown the fuzzing.
struct World {
    mg::ScopedLogSink quiet{[](mg::LogLevel, std::string_view) {}};
    mg::Time time;
    mg::Clock clock;
    mg::SceneManager scenes;
    mg::Application app{time, clock, scenes};
    mg::Resources resources{{MG_SOURCE_DIR "/resources"}};
    mg::Templates templates{resources};
    mg::ComponentTypes types;
    mg::Canvas canvas;
    mg::Input input;
    mg::AdService ads;
    mg::AudioSystem audio{std::make_shared<mg::NullAudioBackend>()};
    mg::UiSystem ui;
    mg::Registry registry;
    std::unique_ptr<mg::ScopedRegistry> scope;
    const mg::ObjectTemplate* current = nullptr;

    World()
    {
        registry.Set(&time);
        registry.Set(&clock);
        registry.Set(&scenes);
        registry.Set(&app);
        registry.Set(&resources);
        registry.Set(&templates);
        registry.Set(&types);
        registry.Set(&canvas);
        registry.Set(&input);
        registry.Set(&ads);
        registry.Set(&audio);
        scope = std::make_unique<mg::ScopedRegistry>(registry);
        mg::RegisterUiComponents(types);
        mg::RegisterRenderComponents(types);
        mg::RegisterAudioComponents(types);
        ui.Install(registry);
        app.AddSystem(mg::FramePhase::Ui, ui);
        scenes.Register("Fuzz", [this](mg::Scene& scene) {
            current->Build(scene, nullptr);
            return true;
        });
    }
    ~World()
    {
        scenes.UnloadActive();
        ui.Uninstall(registry, app);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World world;
    std::string error;
    const auto parsed = mg::ObjectTemplate::Parse({reinterpret_cast<const char*>(data), size}, "fuzz.json", error);
    if (!parsed) {
        if (error.rfind("fuzz.json", 0) != 0)
            std::abort();
        return 0;
    }
    world.current = parsed.get();
    world.scenes.LoadScene("Fuzz");
    world.scenes.ApplyPendingLoad();
    world.ui.Refresh();
    world.scenes.UnloadActive();
    return 0;
}

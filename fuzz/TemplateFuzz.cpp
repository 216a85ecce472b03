// Any bytes as a template or scene layout: parsing refuses with "source:line" or a path into the tree,
// and what parses builds a scene of the game's components, which the widget kit then lays out. Bad settings are data
// errors, never a crash.
#include "app/GameServices.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// The game's own services (headless, silent), with its resources for nested templates, sprites and
// fonts. Built once: loading fonts and atlases per input would drown the fuzzing.
struct World {
    mg::ScopedLogSink quiet{[](mg::LogLevel, std::string_view) {}};
    GameServices game;
    mg::SceneManager& scenes = game.GetScenes();
    mg::UiSystem& ui = game.GetUi();
    const mg::ObjectTemplate* current = nullptr;

    World()
    {
        GameSetup setup;
        setup.m_ResourceRoots = {MG_SOURCE_DIR "/resources"};
        setup.m_Video.headless = true;
        setup.m_DataFolder = std::filesystem::temp_directory_path() / "mg-template-fuzz";
        setup.m_AudioBackend = std::make_shared<mg::NullAudioBackend>();
        setup.m_bScriptedAds = true;
        std::string error;
        if (!game.Build(setup, error))
            std::abort();
        scenes.Register("Fuzz", [this](mg::Scene& scene) {
            current->Build(scene, nullptr);
            return true;
        });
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

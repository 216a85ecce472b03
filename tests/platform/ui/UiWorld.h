#pragma once
// A headless game for widget tests: the game's own services (its builder, so the frame runs the
// game's phases) with silent audio, the fixture folder ahead of the project's resources. Scenes are
// made from layout files by name. With `render` it has a real offscreen window whose event pump feeds
// Input, as in the game.
#include "app/GameServices.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/CommandTable.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"
#include "platform/render/Canvas.h"
#include "platform/render/RenderStack.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace uitest {

std::filesystem::path FixtureDir();

struct UiWorld {
    // `extraRoot`: another resource folder (sounds written by a test). `render`: a real offscreen window
    // and renderer, whose canvas replaces the world's own.
    explicit UiWorld(std::filesystem::path extraRoot = {}, bool render = false);
    ~UiWorld();

    // Makes the scene `name` from the layout file of the same name and makes it active.
    mg::Scene& Load(const std::string& layout);
    bool Do(std::string_view line) { return driver.Do(line, 60 * 20); }
    const std::string& Error() const { return driver.Error(); }
    void SetFrame(int width, int height) { canvas.SetFrameSize(width, height); }
    mg::GameObject& Object(std::string_view nameOrPath);

    mgtest::TempDir dataFolder;
    GameServices game;  // the game's own services, headless or with an offscreen window
    const bool built;
    mg::Time& time = game.GetTime();
    mg::Clock& clock = game.GetClock();
    mg::SceneManager& scenes = game.GetScenes();
    mg::Application& app = game.GetApp();
    mg::Resources& resources = game.GetResources();
    mg::Templates& templates = game.GetTemplates();
    mg::ComponentTypes& types = game.GetComponentTypes();
    mg::CommandTable& commands = game.GetCommands();
    mg::Canvas& canvas = game.GetRenderStack().GetCanvas();
    mg::Input& input = game.GetInput();
    mg::AdService& ads = game.GetAds();
    mg::AudioSystem& audio = game.GetAudio();
    mg::UiSystem& ui = game.GetUi();
    mg::Registry& registry = game.GetRegistry();
    mg::Driver driver{app, commands};
    mg::RenderStack* renderStack;  // when rendering

private:
    bool Build(const std::filesystem::path& extraRoot, bool render);
};

}  // namespace uitest

#pragma once
// A headless game for widget tests: the engine's services, input, ads, silent audio and the widget
// kit, with the fixture folder as resources. Scenes are made from layout files by name. With `render`
// it has a real offscreen window whose event pump feeds Input, as in the game.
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

    mg::Time time;
    mg::Clock clock;
    mg::SceneManager scenes;
    mg::Application app{time, clock, scenes};
    mg::Resources resources;
    mg::Templates templates{resources};
    mg::ComponentTypes types;
    mg::CommandTable commands;
    mg::Canvas canvas;
    mg::Input input;
    mg::EventPump ownEvents;  // the render stack's pump when rendering, else this one, never polled
    std::unique_ptr<mg::InputFrameSystem> inputFrames;
    mg::AdService ads;
    std::unique_ptr<mg::AudioSystem> audio;
    mg::UiSystem ui;
    mg::Registry registry;
    mg::Driver driver{app, commands};
    std::unique_ptr<mg::RenderStack> renderStack;

private:
    std::unique_ptr<mg::ScopedRegistry> m_Scope;
};

}  // namespace uitest

/*
 * Builds the game's services for a widget test and turns layout names into active scenes. The
 * constructor runs the game's builder first, Load then registers and activates a scene, and Object
 * finds things in it.
 */
#include "tests/platform/ui/UiWorld.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Binding.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/WidgetCommands.h"
#include "platform/ui/WidgetLookup.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace uitest {

std::filesystem::path FixtureDir() { return std::filesystem::path(MG_TEST_DIR) / "fixtures"; }

// Members are set up in declaration order: the data folder and the game exist before Build runs,
// and the service references are taken from the game after it.
UiWorld::UiWorld(std::filesystem::path extraRoot, bool render)
    : built(Build(extraRoot, render)),
      renderStack(render && game.GetRenderStack().Rendering() ? &game.GetRenderStack() : nullptr)
{
    ads.Initialize("test");
}

bool UiWorld::Build(const std::filesystem::path& extraRoot, bool render)
{
    GameSetup setup;
    setup.m_ResourceRoots = {FixtureDir()};
    if (!extraRoot.empty())
        setup.m_ResourceRoots.push_back(extraRoot);
    setup.m_ResourceRoots.push_back(std::filesystem::path(MG_SOURCE_DIR) / "resources");
    setup.m_Video.headless = !render;
    setup.m_Video.window.offscreen = true;
    setup.m_Video.window.vsync = false;
    setup.m_DataFolder = dataFolder.Path();
    setup.m_AudioBackend = std::make_shared<mg::NullAudioBackend>();
    setup.m_bScriptedAds = true;
    std::string error;
    const bool ok = game.Build(setup, error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

UiWorld::~UiWorld() { game.Shutdown(); }  // the scene's widgets end while every service still exists

mg::Scene& UiWorld::Load(const std::string& layout)
{
    if (!scenes.Has(layout))
        scenes.Register(layout, [layout](mg::Scene& scene) { return mg::LoadLayout(scene, layout); });
    // The builder keeps its own copy of the name because it outlives this call. A layout loaded
    // again reuses its registration.
    scenes.LoadScene(layout);
    scenes.ApplyPendingLoad();
    // Applies the load at once instead of at the end of a frame, so callers get the new scene
    // back.
    mg::Scene* scene = scenes.ActiveScene();
    EXPECT_NE(scene, nullptr);
    ui.Refresh();
    return *scene;
}

mg::GameObject& UiWorld::Object(std::string_view nameOrPath)
{
    mg::GameObject* o = mg::FindObject(ui.Scenes(), nameOrPath);
    if (!o)
        throw std::runtime_error("no object " + std::string(nameOrPath));  // fails the test that asked
    return *o;
}

}  // namespace uitest

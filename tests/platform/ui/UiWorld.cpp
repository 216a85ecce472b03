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

UiWorld::UiWorld(std::filesystem::path extraRoot, bool render)
{
    resources.AddRoot(FixtureDir());
    if (!extraRoot.empty())
        resources.AddRoot(extraRoot);
    audio = std::make_unique<mg::AudioSystem>(std::make_shared<mg::NullAudioBackend>());
    registry.Set(&time);
    registry.Set(&clock);
    registry.Set(&scenes);
    registry.Set(&app);
    registry.Set(&resources);
    registry.Set(&templates);
    registry.Set(&types);
    registry.Set(&commands);
    registry.Set(&input);
    registry.Set(&ads);
    registry.Set(audio.get());
    m_Scope = std::make_unique<mg::ScopedRegistry>(registry);
    mg::RegisterUiComponents(types);
    mg::RegisterCoreCommands(commands);
    mg::RegisterAdCommands(commands);
    mg::RegisterWidgetCommands(commands);
    app.SetFixedFrameStep(true);
    if (render) {
        mg::RenderStackOptions options;
        options.window.offscreen = true;
        options.window.vsync = false;
        std::string error;
        renderStack = mg::RenderStack::Create(options, resources, error);
        if (renderStack) {
            renderStack->Install(registry);
            app.AddSystem(mg::FramePhase::Input, renderStack->GetWindowSystem());
            app.AddSystem(mg::FramePhase::Input, renderStack->GetRenderSystem());
            app.AddSystem(mg::FramePhase::Render, renderStack->GetRenderSystem());
        }
    } else {
        registry.Set(&canvas);
    }
    inputFrames = std::make_unique<mg::InputFrameSystem>(input, time, renderStack ? renderStack->Events() : ownEvents);
    app.AddSystem(mg::FramePhase::Input, *inputFrames);
    app.AddSystem(mg::FramePhase::EarlyUpdate, ads);
    ui.Install(registry);
    app.AddSystem(mg::FramePhase::Ui, ui);
    ads.Settings().scripted = true;
    ads.Initialize("test");
}

UiWorld::~UiWorld()
{
    app.Shutdown();  // the scene's widgets end while every service still exists
    ui.Uninstall(registry, app);
    app.RemoveSystem(*inputFrames);
    inputFrames.reset();
    if (renderStack)
        renderStack->Uninstall(registry, app);
}

mg::Scene& UiWorld::Load(const std::string& layout)
{
    if (!scenes.Has(layout))
        scenes.Register(layout, [layout](mg::Scene& scene) { return mg::LoadLayout(scene, layout); });
    scenes.LoadScene(layout);
    scenes.ApplyPendingLoad();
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

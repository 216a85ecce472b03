// A component whose service is missing says so: a data error naming the component, its object and the
// service, and the program ends with exit status 2, rather than a body that never collides or a sound
// that never plays.
#include "battle/BattleComponents.h"
#include "battle/content/ContentComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderStack.h"
#include "platform/ui/UiComponents.h"
#include "startup/StartupComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mg;

// Builds each case's component from a template while the registry lacks its service, and collects
// the errors logged meanwhile. The ASSERT checks end the whole test at the first bad case, while
// the EXPECT checks let the later cases run.
TEST(RequiredServices, AComponentWithoutItsServiceIsADataError)
{
    const struct {
        const char* component;  // its settings in a template
        const char* type;       // as the error names it
        const char* service;
    } cases[] = {
        {R"({"type": "BoxCollider"})", "mg::BoxCollider", "mg::PhysicsWorld"},
        {R"({"type": "Rigidbody"})", "mg::Rigidbody", "mg::PhysicsWorld"},
        {R"({"type": "NavMeshAgent"})", "mg::NavMeshAgent", "mg::NavSystem"},
        {R"({"type": "WorldNavigation"})", "mg::content::WorldNavigation", "mg::NavSystem"},
        {R"({"type": "AudioSource"})", "mg::AudioSource", "mg::AudioSystem"},
        {R"({"type": "AudioListener"})", "mg::AudioListener", "mg::AudioSystem"},
        {R"({"type": "ParticleEmitter"})", "mg::ParticleEmitter", "mg::Time"},
        {R"({"type": "MeshRenderer", "meshFile": "Meshes/Box"})", "mg::MeshRenderer", "mg::MeshLibrary"},
        {R"({"type": "MeshRenderer", "texture": "Textures/Grass"})", "mg::MeshRenderer", "mg::RenderAssets"},
        // Without a screen the frame size is the device's.
        {R"({"type": "Camera"})", "mg::Camera", "mg::Device"},
        {R"({"type": "Button", "clickSound": "Sound/click"})", "mg::Button", "mg::UiSystem"},
        {R"({"type": "TextInput"})", "mg::TextInput", "mg::UiSystem"},
        {R"({"type": "Grid"})", "mg::Grid", "mg::UiSystem"},
        {R"({"type": "TouchArea"})", "mg::TouchAreaWidget", "mg::Input"},
        {R"({"type": "waiting"})", "waiting", "mg::Time"},
        {R"({"type": "TitleCameraDrift"})", "TitleCameraDrift", "mg::Time"},
        {R"({"type": "TankIsDead"})", "TankIsDead", "TankGame"},
        {R"({"type": "LifeTime"})", "LifeTime", "mg::Time"},
    };
    // Everything is built anew for each case, so errors, the stop and the exit code of one case
    // cannot pass for those of the next.
    for (const auto& c : cases) {
        // Only what templates themselves need: no physics, navigation, audio, time or render assets.
        Resources resources;
        Templates templates(resources);
        ComponentTypes types;
        RegisterPhysicsComponents(types);
        RegisterNavComponents(types);
        RegisterAudioComponents(types);
        RegisterRenderComponents(types);
        content::RegisterContentComponents(types);
        RegisterUiComponents(types);
        RegisterStartupComponents(types);
        RegisterBattleComponents(types);
        // Needed to construct the Application but not put in the registry, since the cases that
        // name mg::Time rely on its absence.
        Time time;
        Clock clock;
        SceneManager scenes;
        Application app(time, clock, scenes);
        Registry registry;
        registry.Set(&resources);
        registry.Set(&templates);
        registry.Set(&types);
        registry.Set(&app);
        // Makes this registry the current one, so it must be in place before Instantiate; declared
        // after the registry, it is also destroyed first.
        ScopedRegistry scope(registry);
        // Declared before the sink, whose lambda holds a reference to it, so it outlives the sink;
        // the lines are copied, as a string_view need not last beyond the call.
        std::vector<std::string> errors;
        ScopedLogSink sink([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error)
                errors.emplace_back(line);
        });

        std::string parseError;
        // For "waiting" this gives {"name": "Tank", "children": [{"name": "Hull", "components":
        // [{"type": "waiting"}]}]}. Using a child makes the path 'Tank/Hull', so the check below
        // tells a full path from a bare name.
        const auto tmpl = ObjectTemplate::Parse(
            std::string(R"({"name": "Tank", "children": [{"name": "Hull", "components": [)") + c.component + "]}]}",
            "test", parseError);
        ASSERT_TRUE(tmpl) << parseError;
        Scene scene("S");
        // A missing service does not stop the object from being made; the failure shows in the log
        // and in the application's state.
        ASSERT_NE(scene.Instantiate(*tmpl), nullptr) << c.component;

        // Exactly one error: a follow-up message would fail here, and front() below needs an
        // entry.
        ASSERT_EQ(errors.size(), 1u) << c.component;
        for (const std::string& part : {std::string("'Tank/Hull'"), std::string(c.type) + " needs the " + c.service})
            EXPECT_NE(errors.front().find(part), std::string::npos) << errors.front();
        EXPECT_TRUE(app.Stopping()) << c.component;
        EXPECT_EQ(app.ExitCode(), 2) << c.component;
    }
}

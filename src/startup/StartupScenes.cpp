/*
 * Gives each start-up scene name a builder that fills the scene from its layout and then adds the
 * controller.
 */
#include "startup/StartupScenes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Binding.h"
#include "startup/Loading.h"
#include "startup/TitleScene.h"

#include <string>

namespace {

template <class Controller>
mg::SceneManager::Builder LayoutScene(std::string layout, std::string controllerObject)
{
    // Both strings move into the closure because the builder is used after this function has
    // returned.
    return [layout = std::move(layout), controllerObject = std::move(controllerObject)](mg::Scene& scene) {
        // A failed layout ends the build before any controller is created.
        if (!mg::LoadLayout(scene, layout))
            return false;
        scene.CreateObject(controllerObject).AddComponent<Controller>();
        return true;
    };
}

}  // namespace

void RegisterStartupScenes(mg::SceneManager& scenes)
{
    scenes.Register("Title", LayoutScene<TitleScene>("Scenes/Title", "TitleScene"));
    scenes.Register("Loading", LayoutScene<Loading>("Scenes/Loading", "Loading"));
}

/*
 * Gives the scene manager a builder for each scene name: the startup scenes through their own
 * module, then the lobby and the four battle worlds, which share one builder.
 */
#include "app/GameScenes.h"

#include "lobby/LobbyScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "startup/StartupScenes.h"

void RegisterGameScenes(mg::SceneManager& scenes)
{
    RegisterStartupScenes(scenes);
    scenes.Register("Lobby", BuildLobbyScene);
    // Filled by the battle issues.
    for (const char* name : {"World_01", "World_02", "World_03", "World_04"})
        scenes.Register(name, [](mg::Scene& scene) {
            mg::LogInfo("scene ", scene.Name(), " started");
            return true;
        });
}

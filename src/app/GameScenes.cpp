#include "app/GameScenes.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

void RegisterGameScenes(mg::SceneManager& scenes)
{
    for (const char* name : {"Title", "Lobby", "Loading", "World_01", "World_04", "World_02", "World_03"})
        scenes.Register(name, [](mg::Scene& scene) {
            mg::LogInfo("scene ", scene.Name(), " started");
            return true;
        });
}

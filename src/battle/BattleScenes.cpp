#include "battle/BattleScenes.h"

#include "core/ContentNames.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Binding.h"

#include <string>

bool BuildBattleScene(mg::Scene& scene, std::string_view world)
{
    return mg::LoadLayout(scene, ContentNames::WorldLayoutPath(world)) && mg::LoadLayout(scene, "Scenes/Battle");
}

void RegisterBattleScenes(mg::SceneManager& scenes)
{
    for (std::string_view world : ContentNames::WORLD_NAMES)
        scenes.Register(std::string(world), [world](mg::Scene& scene) { return BuildBattleScene(scene, world); });
}

/*
 * Registers one builder per world name with the scene manager; each builder puts the world's own
 * layout and the shared battle layout into a single scene, then creates its log.
 */
#include "battle/BattleScenes.h"

#include "battle/BattleLog.h"
#include "core/ContentNames.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Binding.h"

#include <string>

bool BuildBattleScene(mg::Scene& scene, std::string_view world)
{
    if (!mg::LoadLayout(scene, ContentNames::WorldLayoutPath(world)) || !mg::LoadLayout(scene, "Scenes/Battle"))
        return false;
    BattleLog::Of(scene);  // from the battle's first moment, so it hears every sound of it
    return true;
}

void RegisterBattleScenes(mg::SceneManager& scenes)
{
    // Each lambda keeps a view of the name, not a copy, so the characters behind WORLD_NAMES must
    // outlive the registrations.
    for (std::string_view world : ContentNames::WORLD_NAMES)
        scenes.Register(std::string(world), [world](mg::Scene& scene) { return BuildBattleScene(scene, world); });
}

#pragma once
// The battle scenes "World_01".."World_04": the generated world layout (ground, bases, spawns, cover,
// navigation) and the layout every battle shares, resources/Scenes/Battle.json (the camera tagged
// "MainCamera" and the interface root the floating tank widgets live under), and the battle's log
// (BattleLog.h).
#include <string_view>

namespace mg {
class Scene;
class SceneManager;
}  // namespace mg

void RegisterBattleScenes(mg::SceneManager& scenes);

// Builds one battle scene into `scene`; false, as a data error naming the file, when a layout is missing.
bool BuildBattleScene(mg::Scene& scene, std::string_view world);

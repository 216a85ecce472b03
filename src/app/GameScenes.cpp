/*
 * Registers the startup, lobby and battle scene builders with the SceneManager, which loads them
 * by name.
 */
#include "app/GameScenes.h"

#include "battle/BattleScenes.h"
#include "lobby/LobbyScene.h"
#include "platform/engine/SceneManager.h"
#include "startup/StartupScenes.h"

void RegisterGameScenes(mg::SceneManager& scenes)
{
    RegisterStartupScenes(scenes);
    scenes.Register("Lobby", BuildLobbyScene);
    RegisterBattleScenes(scenes);
}

#pragma once
namespace mg {
class SceneManager;
}

// Every scene of the game by name: "Title", "Lobby", "Loading", "World_01".."World_04".
void RegisterGameScenes(mg::SceneManager& scenes);

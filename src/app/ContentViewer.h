#pragma once
// Scenes for looking at the generated content on its own: "ViewModel" shows one tank, "ViewWorld"
// one battle world, each through a camera that orbits slowly by itself; drag with the left mouse
// button (or hold the arrow keys) to turn it, the wheel keys "=" and "-" to move in and out. What
// they show is read from the ContentViewerTarget in the Registry when the scene starts. An interface
// template (the battle's controls, its radar) can be laid over either view to judge it in place; over
// a world, its radar shows the spawn points (mercenaries as friends, the enemy's pods as foes) around
// the player's, and the mouse is left to the widgets.
//
// The world layouts and the battle tank templates use the content's and the battle's components;
// the program registers them with the platform's.
#include <string>
#include <vector>

namespace mg {
class SceneManager;
}

struct ContentViewerTarget {
    // A catalogue model ("Sproutling": its lobby model) or any template path ("Tanks/Enemy/Enemy_3").
    std::string m_strModel;
    // A battle world, "World_01" .. "World_04".
    std::string m_strWorld;
    // Interface templates laid over the view ("UI/InGame/ControlUI").
    std::vector<std::string> m_Interfaces;
};

void RegisterViewerScenes(mg::SceneManager& scenes);

#pragma once
// The start-up scenes by name: "Title" (layout "Scenes/Title") and "Loading" ("Scenes/Loading"), each
// with its controller on an object of its own, added after the layout so it can bind every object.
namespace mg {
class SceneManager;
}

void RegisterStartupScenes(mg::SceneManager& scenes);

#pragma once
// The navigation input of a world: the triangles of its static colliders (terrain, boxes, balls,
// capsules as boxes, triangle meshes), in world space. Build time and run time gather the same way,
// so a cached mesh built by the content tool matches the scene the game loads.
#include "platform/nav/NavMesh.h"

namespace mg {
class Scene;
}

namespace mg::content {

// Colliders that move with a Rigidbody (tanks, crates that fly) and triggers are left out.
NavGeometry GatherNavGeometry(const Scene& scene);

// The agent the worlds are built for: tanks about 3.4 m wide and 3 m high that climb low kerbs.
NavBuildSettings WorldNavSettings();

}  // namespace mg::content

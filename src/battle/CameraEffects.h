#pragma once
// The battle camera's effects as the guns see them: each shot shakes the view by the gun's shake
// force at its position. The camera rig's component takes the shake; until a scene has one, a shot
// shakes nothing.
#include <glm/vec3.hpp>

namespace mg {
class Scene;
}

class CameraEffects {
public:
    static void Shake(mg::Scene& scene, const glm::vec3& force, const glm::vec3& position);
};

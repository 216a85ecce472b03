#include "battle/CameraEffects.h"

void CameraEffects::Shake(mg::Scene& scene, const glm::vec3& force, const glm::vec3& position)
{
    // No battle camera takes a shake yet.
    (void)scene;
    (void)force;
    (void)position;
}

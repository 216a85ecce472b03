#pragma once
// Rotation conventions shared by the whole engine: +Y up, +Z forward, +X right (left-handed, so angles
// read the same as the game's data). Euler angles are degrees applied Z first, then X, then Y.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace mg {

glm::quat QuatFromEuler(const glm::vec3& degrees);
// Each component in [0, 360); values within a hair of 0 or 360 read as 0.
glm::vec3 EulerFromQuat(const glm::quat& q);
float NormalizeAngle360(float degrees);
// A rotation whose forward (+Z) looks along `forward` with `up` as near as possible to up.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace mg

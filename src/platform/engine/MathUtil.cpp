/*
 * Converts between Euler angles in degrees and quaternions, and builds a rotation from a viewing
 * direction. EulerFromQuat relies on the multiplication order in QuatFromEuler, so the two must
 * change together.
 */
#include "platform/engine/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace mg {
namespace {
constexpr float kSnap = 1e-3f;
}

glm::quat QuatFromEuler(const glm::vec3& d)
{
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied to a vector, this turns about Z first, then X, then Y.
    return qy * qx * qz;
}

float NormalizeAngle360(float a)
{
    // fmod keeps the sign, so -90 becomes 270 below. Snapping turns 359.9995 into 0, so rounding
    // noise does not flip an angle between both ends.
    a = std::fmod(a, 360.0f);
    if (a < 0)
        a += 360.0f;
    if (a < kSnap || a > 360.0f - kSnap)
        return 0;
    return a;
}

glm::vec3 EulerFromQuat(const glm::quat& q)
{
    // R = Ry * Rx * Rz; element (row r, column c) is m[c][r].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: fold roll into yaw
        // Only yaw and roll combined can be known here: Euler (90, 30, 10) comes back as (90, 20,
        // 0).
        y = std::atan2(sx * m[1][0], m[0][0]);
        z = 0;
    }
    return {NormalizeAngle360(glm::degrees(x)), NormalizeAngle360(glm::degrees(y)), NormalizeAngle360(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up)
{
    const float len = glm::length(forward);
    if (len < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    // `up` is zero or parallel to forward, so another axis stands in: X when forward is near
    // vertical, else Y.
    if (glm::length(r) < 1e-6f)
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace mg

#include "lobby/LobbyCloseUpLens.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The part keeps the look it has from the pose whatever the lens: the shift keeps it near the view
// axis, so even a wide field of view stretches only the screen's edges, which the panels cover.
constexpr float kMinFieldOfView = 15.0f, kMaxFieldOfView = 130.0f;

}  // namespace

LobbyLens LerpLens(const LobbyLens& from, const LobbyLens& to, float t)
{
    return {from.fFieldOfView + (to.fFieldOfView - from.fFieldOfView) * t,
            from.vecShift + (to.vecShift - from.vecShift) * t};
}

std::optional<LobbyLens> FitCloseUpLens(const mg::CameraView& camera, float fAspect, std::span<const glm::vec3> points,
                                        const glm::vec4& frame)
{
    if (points.empty() || fAspect <= 0 || frame.z <= frame.x || frame.w <= frame.y)
        return std::nullopt;
    // The outline on the plane one unit in front of the camera, where a projection is linear.
    glm::vec2 lo(1e30f), hi(-1e30f);
    const glm::quat toLocal = glm::inverse(camera.rotation);
    for (const glm::vec3& p : points) {
        const glm::vec3 local = toLocal * (p - camera.position);
        if (local.z < camera.nearPlane)
            return std::nullopt;
        const glm::vec2 onPlane(local.x / local.z, local.y / local.z);
        lo = glm::min(lo, onPlane);
        hi = glm::max(hi, onPlane);
    }
    const glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    const glm::vec2 frameCentre((frame.x + frame.z) * 0.5f, (frame.y + frame.w) * 0.5f);
    const glm::vec2 frameHalf((frame.z - frame.x) * 0.5f, (frame.w - frame.y) * 0.5f);
    // Viewport x = 0.5 + 0.5 * (x / (h * aspect) + shift.x), y = 0.5 + 0.5 * (y / h + shift.y), h the
    // tangent of half the field of view: the smallest h that holds the outline on both axes.
    float h = std::max(half.x / (2.0f * fAspect * frameHalf.x), half.y / (2.0f * frameHalf.y));
    h = std::clamp(h, std::tan(glm::radians(kMinFieldOfView * 0.5f)), std::tan(glm::radians(kMaxFieldOfView * 0.5f)));
    LobbyLens lens;
    lens.fFieldOfView = glm::degrees(2.0f * std::atan(h));
    lens.vecShift = {2.0f * (frameCentre.x - 0.5f) - centre.x / (h * fAspect),
                     2.0f * (frameCentre.y - 0.5f) - centre.y / h};
    return lens;
}

/*
 * Does the camera mathematics: matrices for drawing, point conversions for game code and a frustum
 * for culling. World points go to camera-local space, then to viewport fractions, then to frame
 * pixels, and each step has an inverse that undoes it in reverse order. The conversions work from
 * the half extents of the view instead of the matrices, so a change to the projection or the lens
 * shift has to be made in both.
 */
#include "platform/render/CameraView.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace mg {

// The inverse takes world points to camera-local space and the mirror, leftmost, acts last: a
// point 5 units ahead has local z 5 and eye z -5. The mirror also reverses triangle winding.
glm::mat4 CameraView::ViewMatrix() const
{
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 CameraView::ProjectionMatrix(float aspect) const
{
    // An aspect of zero or less would break the projection, so it counts as square. The field of
    // view is clamped below for a like reason: its tangent must stay finite and above zero.
    aspect = aspect > 0 ? aspect : 1.0f;
    // The shift moves clip x, y by a multiple of w: the same offset in normalised device units at
    // every depth.
    const glm::mat4 shift = glm::translate(glm::mat4(1.0f), glm::vec3(lensShift, 0.0f));
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect;
        return shift * glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return shift * glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, nearPlane, farPlane);
}

// A viewport covering half of a 1920 x 1080 frame's width gives 960 / 1080, about 0.89. Zero
// height gives 1.
float CameraView::Aspect(int frameWidth, int frameHeight) const
{
    const float w = viewport.z * float(frameWidth), h = viewport.w * float(frameHeight);
    return h > 0 ? w / h : 1.0f;
}

namespace {

// Camera-local coordinates: +X right, +Y up, +Z forward.
glm::vec3 ToLocal(const CameraView& c, const glm::vec3& world)
{
    return glm::inverse(c.rotation) * (world - c.position);
}

// Grows with distance in perspective: at 60 degrees and 10 units it is about 5.77. A negative
// distance gives a negative result.
float HalfHeightAt(const CameraView& c, float distance)
{
    return c.orthographic ? c.orthographicSize : distance * std::tan(glm::radians(c.fieldOfView) * 0.5f);
}

}  // namespace

// Dividing by the half extents gives -1 to 1 across the view, then the shift is added and the
// range mapped to 0 to 1. At 90 degrees, aspect 1 and no shift, local (5, 0, 10) has a half width
// of 10 and lands at x = 0.75.
glm::vec3 WorldToViewportPoint(const CameraView& camera, float aspect, const glm::vec3& world)
{
    const glm::vec3 local = ToLocal(camera, world);
    // This true depth is what the caller gets in z. The adjusted `d` below serves only the divide,
    // which must not meet zero.
    const float depth = local.z;
    // Behind the camera the perspective divide flips the point, as it does for any projection.
    const float d = camera.orthographic ? 1.0f : (std::abs(depth) < 1e-6f ? 1e-6f : depth);
    const float halfH = HalfHeightAt(camera, d), halfW = halfH * aspect;
    return {0.5f + 0.5f * (local.x / halfW + camera.lensShift.x), 0.5f + 0.5f * (local.y / halfH + camera.lensShift.y),
            depth};
}

// Takes the shift off before scaling by the half extents, the reverse of the order above. In
// perspective a z of 0 puts every viewport point at the camera's position.
glm::vec3 ViewportToWorldPoint(const CameraView& camera, float aspect, const glm::vec3& viewport)
{
    const float halfH = HalfHeightAt(camera, viewport.z), halfW = halfH * aspect;
    const glm::vec3 local(((viewport.x - 0.5f) * 2.0f - camera.lensShift.x) * halfW,
                          ((viewport.y - 0.5f) * 2.0f - camera.lensShift.y) * halfH, viewport.z);
    return camera.position + camera.rotation * local;
}

// With a viewport starting at 0.5 and 0.5 wide in a 1000 pixel frame, x = 0.5 becomes pixel 750.
glm::vec3 ViewportToScreenPoint(const CameraView& camera, int frameWidth, int frameHeight, const glm::vec3& v)
{
    return {(camera.viewport.x + v.x * camera.viewport.z) * float(frameWidth),
            (camera.viewport.y + v.y * camera.viewport.w) * float(frameHeight), v.z};
}

glm::vec3 ScreenToViewportPoint(const CameraView& camera, int frameWidth, int frameHeight, const glm::vec3& s)
{
    // The floor keeps an empty viewport from dividing by zero.
    const float w = std::max(1e-6f, camera.viewport.z * float(frameWidth));
    const float h = std::max(1e-6f, camera.viewport.w * float(frameHeight));
    return {(s.x - camera.viewport.x * float(frameWidth)) / w, (s.y - camera.viewport.y * float(frameHeight)) / h, s.z};
}

glm::vec3 WorldToScreenPoint(const CameraView& camera, int frameWidth, int frameHeight, const glm::vec3& world)
{
    return ViewportToScreenPoint(camera, frameWidth, frameHeight,
                                 WorldToViewportPoint(camera, camera.Aspect(frameWidth, frameHeight), world));
}

glm::vec3 ScreenToWorldPoint(const CameraView& camera, int frameWidth, int frameHeight, const glm::vec3& screen)
{
    return ViewportToWorldPoint(camera, camera.Aspect(frameWidth, frameHeight),
                                ScreenToViewportPoint(camera, frameWidth, frameHeight, screen));
}

// Two depths one unit apart give the direction, which serves both projections: perspective rays
// spread, orthographic ones run parallel. The origin lies on the near plane, not at the camera.
Ray ViewportPointToRay(const CameraView& camera, float aspect, const glm::vec2& viewport)
{
    const glm::vec3 nearPoint = ViewportToWorldPoint(camera, aspect, {viewport, camera.nearPlane});
    const glm::vec3 farPoint = ViewportToWorldPoint(camera, aspect, {viewport, camera.nearPlane + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

// GLM stores columns first, so each row is gathered across them. Clip space keeps -w <= x <= w, so
// row3 + row0 is the left plane and row3 - row0 the right, then bottom, top, near and far, with z
// also running from -w to w.
Frustum Frustum::FromMatrix(const glm::mat4& m)
{
    Frustum f;
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    f.planes[0] = row3 + row0;
    f.planes[1] = row3 - row0;
    f.planes[2] = row3 + row1;
    f.planes[3] = row3 - row1;
    f.planes[4] = row3 + row2;
    f.planes[5] = row3 - row2;
    // Unit normals make the plane equation a distance in world units, which IntersectsSphere
    // compares with a radius.
    for (auto& p : f.planes) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0)
            p /= len;
    }
    return f;
}

bool Frustum::IntersectsSphere(const glm::vec3& center, float radius) const
{
    for (const auto& p : planes) {
        if (glm::dot(glm::vec3(p), center) + p.w < -radius)
            return false;
    }
    return true;
}

}  // namespace mg

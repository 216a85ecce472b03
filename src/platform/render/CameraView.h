#pragma once
// A camera for the renderer, with no scene graph: pose, projection, viewport, clearing and image
// effects; plus the conversions between world, viewport and screen points.
//
// Viewport points have x, y from 0 to 1 across the camera's viewport rectangle, measured from its
// bottom-left corner, and z the distance in front of the camera along its forward axis in world
// units (negative behind it). Screen points are the same in pixels of the whole frame.
#include "platform/render/PostEffects.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace mg {

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};  // looks along rotation * +Z
    float fieldOfView = 60.0f;       // vertical, degrees
    float nearPlane = 0.3f, farPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;   // half the view height in world units
    glm::vec4 viewport{0, 0, 1, 1};  // x, y, width, height as fractions of the frame, from bottom-left
    // Moves the image off the view axis (an off-centre frustum), in halves of the viewport: (1, 0)
    // puts the axis at the viewport's right edge. Frames a subject beside a panel without turning.
    glm::vec2 lensShift{0.0f};
    CameraClear clear = CameraClear::Sky;
    glm::vec4 clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;  // draws items whose layer bit is set
    PostEffects effects;

    glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
    // World to GL eye space (right-handed, looking down -Z): the engine's +Z is mirrored here.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Width over height of the viewport within a frame of this size.
    float Aspect(int frameWidth, int frameHeight) const;
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};
};

glm::vec3 WorldToViewportPoint(const CameraView& camera, float aspect, const glm::vec3& world);
glm::vec3 ViewportToWorldPoint(const CameraView& camera, float aspect, const glm::vec3& viewport);
glm::vec3 WorldToScreenPoint(const CameraView& camera, int frameWidth, int frameHeight, const glm::vec3& world);
glm::vec3 ScreenToWorldPoint(const CameraView& camera, int frameWidth, int frameHeight, const glm::vec3& screen);
glm::vec3 ViewportToScreenPoint(const CameraView& camera, int frameWidth, int frameHeight, const glm::vec3& viewport);
glm::vec3 ScreenToViewportPoint(const CameraView& camera, int frameWidth, int frameHeight, const glm::vec3& screen);
Ray ViewportPointToRay(const CameraView& camera, float aspect, const glm::vec2& viewport);

// Six planes (a, b, c, d; inside where dot(abc, p) + d >= 0) of a view-projection matrix.
struct Frustum {
    glm::vec4 planes[6];
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    bool IntersectsSphere(const glm::vec3& center, float radius) const;
};

}  // namespace mg

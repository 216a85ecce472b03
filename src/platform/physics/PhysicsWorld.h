#pragma once
// The physics service (Bullet, single precision). It steps in fixed 1/60 s steps apart from the frame
// update, keeps one Bullet object per Rigidbody (a compound of its colliders) and per static collider,
// answers ray, sphere and overlap queries and pushes bodies away from blasts. After each step it sends
// "OnCollisionEnter"/"OnCollisionExit" and "OnTriggerEnter"/"OnTriggerExit" with a CollisionInfo.
//
// Components find it through the Registry when they are enabled; without one they keep their settings
// and do nothing. The program registers it and adds it to the Application as a FrameSystem.
//
// Queries see bodies where the last step (or SyncTransforms) left them, plus anything created since.
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsTypes.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace mg {

class Collider;
class Rigidbody;
class Scene;

class PhysicsWorld : public FrameSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Run(FramePhase) override { Step(static_cast<float>(Time::kFixedStep)); }
    void OnSceneUnloading(Scene& scene) override;

    // One step: object poses into the bodies, the simulation, body poses back into the objects, then
    // the collision and trigger messages.
    void Step(float step);
    // Object poses into the bodies without stepping (after teleporting many objects, before a query).
    void SyncTransforms();

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);
    // Every layer collides with every other unless told otherwise.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Nearest hit along the ray; `direction` need not be unit length. None for a zero direction.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kUnlimitedDistance, const QueryFilter& filter = {});
    // Every collider along the ray (its nearest hit each), nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = kUnlimitedDistance, const QueryFilter& filter = {});
    // A ball swept along the ray; colliders it already overlaps at the start are not reported.
    std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance = kUnlimitedDistance, const QueryFilter& filter = {});
    // A box (half extents, turned by `orientation`) swept along the ray without turning: a hull
    // sliding forward. Like SphereCast, colliders it already overlaps at the start are not reported.
    std::optional<RaycastHit> BoxCast(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& orientation, const glm::vec3& direction,
                                      float maxDistance = kUnlimitedDistance, const QueryFilter& filter = {});
    // Colliders touching the ball, each once.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, const QueryFilter& filter = {});
    // The first surface straight below `point` within maxDistance: the ground under a wheel.
    std::optional<GroundHit> Ground(const glm::vec3& point, float maxDistance = kUnlimitedDistance,
                                    const QueryFilter& filter = {});

    // Rigidbody::AddExplosionForce on every dynamic body within `radius` of `center` whose object's
    // layer is in the mask. Returns how many bodies were pushed.
    int AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0,
                          ForceMode mode = ForceMode::Force, uint32_t layerMask = kAllLayers);

    // Bullet objects in the world (bodies plus static colliders), for tests and diagnostics.
    size_t ObjectCount();
    int StepCount() const { return m_StepCount; }

    struct Impl;
    Impl& Internal() { return *m_Impl; }

private:
    friend class Collider;
    friend class Rigidbody;
    std::unique_ptr<Impl> m_Impl;
    int m_StepCount = 0;
};

}  // namespace mg

#pragma once
// How a tank moves over the world. While it drives, the root's Rigidbody is kinematic: each move turns
// the hull, sweeps the hull's box (the root's BoxCollider, lifted by `clearance` so bumps and kerbs pass
// under it) along the way and stops it short of cover or another tank, then seats it on four ground
// samples under the track corners (height from their mean, tilt from the plane they make). The body is
// dynamic only while a blast pushes it or no track touches the ground; once it rests on its tracks it is
// kinematic again. The ground the tracks last stood on is left out of the sweep (the samples follow it;
// sweeping a box over a triangle mesh costs more than the rest of the drive). One that comes to rest tilted past
// `flipRatio` (up . world up) lies where it fell. Settings: "clearance" (metres, 0.5), "reach" (metres below the tracks
// a sample still counts, 0.6).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/weapons/Blast.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace mg {
class BoxCollider;
class Collider;
class PhysicsWorld;
class Rigidbody;
}  // namespace mg

class TankDrive : public mg::Component, public mg::BlastReceiver {
public:
    void Configure(const mg::Properties& props) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // Turns about the tank's own up axis by `turnDegrees`, then drives `distance` along its forward
    // (negative: backward). False, doing nothing, while the body is dynamic.
    bool Drive(float turnDegrees, float distance);
    // The same after turning to `rotation` (the AI's steering).
    bool DriveTurned(const glm::quat& rotation, float distance);
    // A blast: the body goes dynamic and takes the push (Rigidbody::AddExplosionForce).
    bool Push(float force, const glm::vec3& center, float radius, float upwardsModifier);
    // A blast in reach: dynamic now, so the blast's own push moves it.
    void OnBlast(const glm::vec3& center, float radius, float force) override;
    // Upside down where it stands, dropped onto its roof.
    void LieOnRoof();

    bool IsDriving() const;  // kinematic, on its tracks
    float m_fFlipRatio = 0.7f;

private:
    bool Advance(float distance);
    // Seats the tank on the ground under its track corners; false when no corner touches.
    bool Seat();
    void GoDynamic();

    mg::PhysicsWorld* m_World = nullptr;
    mg::Ref<mg::Rigidbody> m_Body;
    mg::Ref<mg::BoxCollider> m_Hull;
    mg::Ref<mg::Collider> m_Ground;  // under most of the track corners at the last seating
    float m_fClearance = 0.5f;
    float m_fReach = 0.6f;
    int m_nRestSteps = 0;
};

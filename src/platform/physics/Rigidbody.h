#pragma once
// Makes its object a physical body: the colliders on it and on its children (down to the next
// Rigidbody) form its shape. A dynamic body drives its object's transform after every fixed step; moving
// the object from code teleports the body and keeps its velocity. A kinematic body follows its object
// and pushes dynamic bodies out of the way.
//
// Settings from templates: "mass", "drag", "angularDrag", "useGravity", "isKinematic", "centerOfMass"
// ([x, y, z], local), "constraints" (a list of "FreezePositionX" .. "FreezeRotationZ",
// "FreezePosition", "FreezeRotation", "FreezeAll").
#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

#include <optional>

namespace mg {

class PhysicsWorld;
struct PhysicsUnit;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return m_Mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return m_Kinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool useGravity);
    // Velocity lost per second: each step scales it by 1 / (1 + drag * step).
    float Drag() const { return m_Drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    uint32_t Constraints() const { return m_Constraints; }
    void SetConstraints(uint32_t constraints);

    // Local to the object (unscaled); by default the volume-weighted middle of the colliders.
    glm::vec3 CenterOfMass() const;
    void SetCenterOfMass(const glm::vec3& local);
    void ResetCenterOfMass();
    glm::vec3 WorldCenterOfMass() const;

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    glm::vec3 PointVelocity(const glm::vec3& worldPoint) const;

    // Forces act on the next step; impulses and velocity changes at once. Kinematic bodies ignore them.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `center`, applied at the body's nearest point so off-centre blasts also turn
    // it, falling off linearly to nothing at `radius` (no fall-off when radius <= 0). The upwards
    // modifier lowers the apparent centre so the push lifts. False when the body is out of reach.
    bool AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // True while the physics world holds a body for it.
    bool InWorld() const;

    void Configure(const Properties& props) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsUnit;
    // Settings changed: the body is rebuilt (keeping its velocity) before it is next used.
    void Rebuild();

    PhysicsWorld* m_Physics = nullptr;  // the world it joins when enabled
    PhysicsWorld* m_World = nullptr;    // the world holding it now
    PhysicsUnit* m_Unit = nullptr;
    float m_Mass = 1.0f;
    bool m_Kinematic = false;
    bool m_UseGravity = true;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    uint32_t m_Constraints = kConstraintsNone;
    std::optional<glm::vec3> m_CenterOfMass;
    glm::vec3 m_Velocity{0.0f};  // kept while the body is not in a world
    glm::vec3 m_AngularVelocity{0.0f};
};

}  // namespace mg

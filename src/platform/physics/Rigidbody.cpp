/*
 * Holds a body's settings and passes forces, velocities and sleep requests to its Bullet body
 * while the component is registered with a PhysicsWorld. Settings live in the component and reach
 * Bullet through a rebuild, which setters request with Rebuild and the next Prepare carries out.
 * Calls that need the live body get it from LiveBody, which runs Prepare first, so they act on the
 * new settings. While no body exists, velocities are kept in the component and forces are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Templates.h"
#include "platform/physics/PhysicsInternal.h"

#include <cmath>

namespace mg {

namespace {

// Returns null when the component is unregistered or its body is not in the world. The returned
// pointer is for immediate use, since disabling the component destroys the body.
btRigidBody* LiveBody(PhysicsWorld* world, PhysicsUnit*& unit)
{
    if (!world)
        return nullptr;
    world->Internal().Prepare();
    return unit && unit->inWorld ? unit->Body() : nullptr;
}

struct ConstraintName {
    const char* name;
    uint32_t bits;
};
constexpr ConstraintName kConstraintNames[] = {
    {"FreezePositionX", kFreezePositionX}, {"FreezePositionY", kFreezePositionY}, {"FreezePositionZ", kFreezePositionZ},
    {"FreezeRotationX", kFreezeRotationX}, {"FreezeRotationY", kFreezeRotationY}, {"FreezeRotationZ", kFreezeRotationZ},
    {"FreezePosition", kFreezePosition},   {"FreezeRotation", kFreezeRotation},   {"FreezeAll", kFreezeAll},
};

// One NaN or infinity given to Bullet would spread through the body's motion and its contacts, so
// setters and forces turn such input away.
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::~Rigidbody()
{
    // m_World is set only while registered. Unregister and the world's own teardown both clear it,
    // so destruction after OnDisable, or after the world is gone, does nothing here.
    if (m_World)
        m_World->Internal().Unregister(*this);
}

void Rigidbody::Awake() { m_Physics = Require<PhysicsWorld>(); }

void Rigidbody::OnEnable()
{
    if (m_Physics)
        m_Physics->Internal().Register(*this);
}

void Rigidbody::OnDisable()
{
    if (m_World)
        m_World->Internal().Unregister(*this);
}

bool Rigidbody::InWorld() const { return m_Unit && m_Unit->inWorld; }

// Only marks the unit, so several setters in a row cost one rebuild, and velocity carries over for
// a dynamic body. When unregistered there is nothing to mark; registering builds from the current
// fields.
void Rigidbody::Rebuild()
{
    if (m_World && m_Unit)
        m_World->Internal().MarkDirty(m_Unit);
}

void Rigidbody::Configure(const Properties& props)
{
    m_Mass = props.Float("mass", m_Mass);
    // Zero, negative and NaN all fail this test, are reported and fall back to 1.
    if (!(m_Mass > 0)) {
        props.Error("'mass' must be above 0");
        m_Mass = 1;
    }
    m_Drag = std::max(0.0f, props.Float("drag", m_Drag));
    m_AngularDrag = std::max(0.0f, props.Float("angularDrag", m_AngularDrag));
    m_UseGravity = props.Bool("useGravity", m_UseGravity);
    m_Kinematic = props.Bool("isKinematic", m_Kinematic);
    if (props.Has("centerOfMass"))
        m_CenterOfMass = props.Vec3("centerOfMass");
    if (props.Has("constraints")) {
        // The list replaces earlier constraints instead of adding to them, so an empty list frees
        // all axes. Names combine by their bits, and an unknown one is reported while the rest
        // still apply.
        m_Constraints = kConstraintsNone;
        for (const std::string& name : props.Strings("constraints")) {
            bool known = false;
            for (const ConstraintName& c : kConstraintNames)
                if (name == c.name) {
                    m_Constraints |= c.bits;
                    known = true;
                }
            if (!known)
                props.Error("unknown constraint '" + name + "'");
        }
    }
}

void Rigidbody::SetMass(float mass)
{
    // A bad mass is ignored and the old one stays, unlike drag, where negative or NaN input
    // becomes 0.
    if (!(mass > 0) || !std::isfinite(mass))
        return;
    m_Mass = mass;
    Rebuild();
}

void Rigidbody::SetKinematic(bool kinematic)
{
    // Setting the same value again skips the rebuild. A real change to kinematic stops the body,
    // because RebuildBody zeroes its velocity.
    if (m_Kinematic == kinematic)
        return;
    m_Kinematic = kinematic;
    Rebuild();
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    m_UseGravity = useGravity;
    Rebuild();
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag > 0 ? drag : 0;
    Rebuild();
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag > 0 ? drag : 0;
    Rebuild();
}

void Rigidbody::SetConstraints(uint32_t constraints)
{
    // Bits outside the six axis constraints are dropped.
    m_Constraints = constraints & kFreezeAll;
    Rebuild();
}

// An explicit centre wins; otherwise it is the one BuildCompound worked out, so Prepare runs first
// to count colliders added or removed since. The offset is in the object's turned but unscaled
// axes, which is why WorldCenterOfMass rotates it and applies no scale.
glm::vec3 Rigidbody::CenterOfMass() const
{
    if (m_CenterOfMass)
        return *m_CenterOfMass;
    if (m_World)
        m_World->Internal().Prepare();
    return m_Unit ? m_Unit->centerOfMass : glm::vec3(0.0f);
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local)
{
    if (!Finite(local))
        return;
    m_CenterOfMass = local;
    Rebuild();
}

void Rigidbody::ResetCenterOfMass()
{
    m_CenterOfMass.reset();
    Rebuild();
}

glm::vec3 Rigidbody::WorldCenterOfMass() const
{
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * CenterOfMass();
}

glm::vec3 Rigidbody::Velocity() const
{
    // A const method cannot bind m_Unit to LiveBody's reference, so a copy goes in. It stays valid
    // because Prepare deletes only units of lone colliders, never a Rigidbody's.
    PhysicsUnit* unit = m_Unit;
    if (btRigidBody* body = LiveBody(m_World, unit))
        return ToGlm(body->getLinearVelocity());
    return m_Velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity)
{
    if (!Finite(velocity))
        return;
    // Kept even without a body, as RebuildBody starts a new one from it. A live body's velocity
    // comes from Bullet instead, and this field is refreshed from there on unregistering.
    m_Velocity = velocity;
    if (btRigidBody* body = LiveBody(m_World, m_Unit); body && !m_Kinematic) {
        body->setLinearVelocity(ToBt(velocity));
        // A sleeping body is not simulated, so without waking it the new velocity would have no
        // effect.
        body->activate(true);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const
{
    PhysicsUnit* unit = m_Unit;
    if (btRigidBody* body = LiveBody(m_World, unit))
        return ToGlm(body->getAngularVelocity());
    return m_AngularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity)
{
    if (!Finite(velocity))
        return;
    m_AngularVelocity = velocity;
    if (btRigidBody* body = LiveBody(m_World, m_Unit); body && !m_Kinematic) {
        body->setAngularVelocity(ToBt(velocity));
        body->activate(true);
    }
}

// Adds the spin's share, angular velocity cross offset from the centre of mass. Velocity (1, 0,
// 0), spin (0, 2, 0) and offset (0, 0, 3) give (1, 0, 0) + (6, 0, 0) = (7, 0, 0). Without a live
// body only the stored linear velocity is returned.
glm::vec3 Rigidbody::PointVelocity(const glm::vec3& worldPoint) const
{
    PhysicsUnit* unit = m_Unit;
    if (btRigidBody* body = LiveBody(m_World, unit))
        return ToGlm(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
    return m_Velocity;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode)
{
    if (!Finite(force))
        return;
    if (btRigidBody* body = LiveBody(m_World, m_Unit); body && !m_Kinematic)
        ApplyForce(*body, ToBt(force), nullptr, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode)
{
    if (!Finite(force) || !Finite(worldPoint))
        return;
    if (btRigidBody* body = LiveBody(m_World, m_Unit); body && !m_Kinematic) {
        // Bullet wants the offset from the centre of mass in world axes, not the world point
        // itself.
        const btVector3 at = ToBt(worldPoint) - body->getCenterOfMassPosition();
        ApplyForce(*body, ToBt(force), &at, mode);
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode)
{
    if (!Finite(torque))
        return;
    btRigidBody* body = LiveBody(m_World, m_Unit);
    // Kinematic bodies stop here also because their inverse inertia is zero, and the inversions
    // below would have no result.
    if (!body || m_Kinematic)
        return;
    body->activate(true);
    const btVector3 t = ToBt(torque);
    // Torques build up and act over the next step, while impulses change the spin at once. The
    // last two modes multiply by the inertia, which Bullet then divides out: with inertia 4 about
    // an axis, an acceleration of 2 becomes torque 8, and 8 / 4 gives 2 for a body of any mass.
    switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::VelocityChange: body->applyTorqueImpulse(body->getInvInertiaTensorWorld().inverse() * t); break;
    }
}

// Returns whether this body was pushed; unregistered and kinematic bodies give false before the
// blast is worked out.
bool Rigidbody::AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode)
{
    if (!Finite(center) || !std::isfinite(radius) || !std::isfinite(upwardsModifier))
        return false;
    btRigidBody* body = LiveBody(m_World, m_Unit);
    return body && !m_Kinematic && ApplyExplosion(*body, force, center, radius, upwardsModifier, mode);
}

bool Rigidbody::IsSleeping() const
{
    PhysicsUnit* unit = m_Unit;
    btRigidBody* body = LiveBody(m_World, unit);
    return body && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep()
{
    if (btRigidBody* body = LiveBody(m_World, m_Unit); body && !m_Kinematic) {
        // Velocities are cleared so that the body does not carry on with its old motion when
        // something wakes it.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp()
{
    if (btRigidBody* body = LiveBody(m_World, m_Unit))
        body->activate(true);
}

}  // namespace mg

/*
 * Holds the settings shared by all shapes and keeps the collider registered with the physics
 * world. Awake finds the world, enabling registers, and disabling or destruction unregisters.
 * While registered, m_World and m_Unit lead to the simulated body, and setters mark that unit
 * dirty instead of touching Bullet shapes themselves.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/PhysicsInternal.h"

#include <algorithm>

namespace mg {

Collider::~Collider()
{
    // Unregisters here too, so the world is not left with a pointer to a dead collider.
    if (m_World)
        m_World->Internal().Unregister(*this);
}

void Collider::Awake() { m_Physics = Require<PhysicsWorld>(); }

void Collider::OnEnable()
{
    if (m_Physics)
        m_Physics->Internal().Register(*this);
}

void Collider::OnDisable()
{
    if (m_World)
        m_World->Internal().Unregister(*this);
}

void Collider::MarkChanged()
{
    // Without a unit there is nothing to rebuild; the stored settings are read when a shape is
    // made.
    if (m_World && m_Unit)
        m_World->Internal().MarkDirty(m_Unit);
}

void Collider::SetTrigger(bool trigger)
{
    if (m_Trigger == trigger)
        return;
    m_Trigger = trigger;
    // A dirty unit alone would keep the same grouping, so the structure is flagged as well.
    if (m_World) {
        // Triggers live on their own: the collider may leave or join a body's compound.
        m_World->Internal().structureDirty = true;
        MarkChanged();
    }
}

void Collider::SetCenter(const glm::vec3& center)
{
    m_Center = center;
    MarkChanged();
}

void Collider::SetFriction(float friction)
{
    m_Friction = friction >= 0 ? friction : 0;
    MarkChanged();
}

void Collider::SetBounciness(float bounciness)
{
    m_Bounciness = bounciness >= 0 ? bounciness : 0;
    MarkChanged();
}

Rigidbody* Collider::AttachedRigidbody() const
{
    if (m_Unit)
        return m_Unit->BodyRigidbody();
    // Not in a unit yet: walk up from the own object and take the first enabled Rigidbody, passing
    // over disabled ones.
    for (const Transform* t = &Owner().GetTransform(); t; t = t->Parent())
        for (Rigidbody* rb : t->Owner().GetComponents<Rigidbody>())
            if (rb->Enabled())
                return rb;
    return nullptr;
}

GameObject& Collider::BodyObject() const
{
    if (m_Unit)
        return m_Unit->BodyObject();
    Rigidbody* rb = AttachedRigidbody();
    return rb ? rb->Owner() : Owner();
}

bool Collider::InWorld() const { return m_Unit && m_Unit->inWorld; }

void Collider::Configure(const Properties& props)
{
    m_Trigger = props.Bool("isTrigger", m_Trigger);
    m_Center = props.Vec3("center", m_Center);
    m_Friction = props.Float("friction", m_Friction);
    m_Bounciness = props.Float("bounciness", m_Bounciness);
    if (m_Friction < 0 || m_Bounciness < 0) {
        props.Error("'friction' and 'bounciness' cannot be negative");
        m_Friction = std::max(m_Friction, 0.0f);
        m_Bounciness = std::max(m_Bounciness, 0.0f);
    }
}

}  // namespace mg

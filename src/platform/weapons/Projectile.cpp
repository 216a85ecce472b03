/*
 * Flies a shot by ray casts in the fixed steps and ends it on the first accepted hit or when its
 * time is up. Launch must be called after each enable, because OnEnable leaves the shot at rest.
 * From then on FixedUpdate moves it, FirstAccepted asks the DamagePart which hits count, and End
 * deals the touch, spawns the effects and gives the object back.
 */
#include "platform/weapons/Projectile.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/DamagePart.h"

#include <glm/geometric.hpp>

namespace mg {

namespace {
constexpr float kStep = static_cast<float>(Time::kFixedStep);
}  // namespace

void Projectile::Configure(const Properties& props)
{
    m_Speed = props.Float("speed", m_Speed);
    m_GravityScale = props.Float("gravity", m_GravityScale);
    m_Lifetime = props.Float("lifetime", m_Lifetime);
    m_ImpactEffect = props.String("impactEffect", m_ImpactEffect);
    m_BlastEffect = props.String("blastEffect", m_BlastEffect);
    m_EffectLift = props.Float("effectLift", m_EffectLift);
}

void Projectile::Awake()
{
    m_Physics = Require<PhysicsWorld>();
    m_Damage = Owner().GetComponent<DamagePart>();
    // A template may leave the DamagePart out; adding one here gives Damage() and the flight
    // something to work with.
    if (!m_Damage)
        m_Damage = &Owner().AddComponent<DamagePart>();
}

void Projectile::OnEnable()
{
    // A new use from the pool: nothing flies until launched.
    m_Flying = false;
    m_Age = 0;
    m_Velocity = glm::vec3(0.0f);
}

void Projectile::Launch(const glm::vec3& velocity)
{
    m_Velocity = velocity;
    // A zero velocity has no direction to look along, so the rotation is left as it was.
    if (glm::length(velocity) > 0)
        GetTransform().SetRotation(LookRotation(velocity));
    m_Age = 0;
    m_Flying = true;
}

std::optional<RaycastHit> Projectile::FirstAccepted(const glm::vec3& from, const glm::vec3& along, float length)
{
    QueryFilter filter;
    // The owner's own body is left out of the ray, so a shot starting inside it does not hit it.
    filter.ignoreBody = m_Damage->Info().owner.Get();
    std::optional<RaycastHit> nearest = m_Physics->Raycast(from, along, length, filter);
    // The usual case costs one query; the full list is fetched only when the nearest hit is
    // refused. A hit without an object is never accepted.
    if (!nearest || (nearest->object && m_Damage->Accepts(*nearest->object, nearest->body)))
        return nearest;
    // The nearest is passed through (an ally, another shell): look past it.
    for (const RaycastHit& hit : m_Physics->RaycastAll(from, along, length, filter))
        if (hit.object && m_Damage->Accepts(*hit.object, hit.body))
            return hit;
    return std::nullopt;
}

void Projectile::FixedUpdate()
{
    if (!m_Flying || !m_Physics || !m_Damage)
        return;
    Transform& t = GetTransform();
    const glm::vec3 from = t.Position();
    // Gravity changes the velocity before the move, so the ray and the new position both use the
    // updated value.
    m_Velocity += m_Physics->Gravity() * (m_GravityScale * kStep);
    const glm::vec3 step = m_Velocity * kStep;
    const float length = glm::length(step);
    if (length > 0) {
        if (const std::optional<RaycastHit> hit = FirstAccepted(from, step, length)) {
            t.SetPosition(hit->point);
            End(&*hit);
            return;
        }
        t.SetPosition(from + step);
        if (m_GravityScale != 0)
            t.SetRotation(LookRotation(step));  // nose along the bending path
    }
    // The age is checked after the move, so the last step can still hit something. A hit has
    // already returned above, so End runs once per flight.
    m_Age += kStep;
    if (m_Age >= m_Lifetime)
        End(nullptr);
}

void Projectile::End(const RaycastHit* hit)
{
    m_Flying = false;
    Scene& scene = GetScene();
    if (hit) {
        const bool explosive = m_Damage->Info().explosive;
        // LookRotation needs an up vector that is not parallel to the normal. On flat ground the
        // normal is (0, 1, 0), the usual up, so z takes its place there and on ceilings.
        const glm::quat facing =
            LookRotation(hit->normal, glm::abs(hit->normal.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
        // Lifted off the surface, or the wall hides the half of the burst inside it.
        const glm::vec3 at = hit->point + hit->normal * m_EffectLift;
        m_Damage->Touch(*hit);
        if (!m_ImpactEffect.empty())
            scene.Pool().Take(m_ImpactEffect, at, facing);
        if (explosive && !m_BlastEffect.empty())
            scene.Pool().Take(m_BlastEffect, at, facing);
    }
    if (!scene.Pool().Return(Owner()))
        scene.Destroy(Owner());
}

}  // namespace mg

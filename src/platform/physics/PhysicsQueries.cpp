// Rays, sweeps, overlaps, the ground under a point, and blasts.
#include "platform/physics/PhysicsInternal.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <unordered_set>

namespace mg {

namespace {

// Null when there is no object or it carries no unit. The collectors below treat that as something
// a query cannot hit.
const PhysicsUnit* UnitOf(const btCollisionObject* object)
{
    return object ? static_cast<const PhysicsUnit*>(object->getUserPointer()) : nullptr;
}

const PhysicsUnit* UnitOf(const btBroadphaseProxy* proxy)
{
    return UnitOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Compound hits name their child in the triangle index; single shapes ignore it.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Gathers ray hits in two stages: needsCollision drops whole units early, then addSingleResult
// checks the collider actually hit. It keeps either the nearest hit or, with m_All, each accepted
// one. The filter is held by reference and must outlive the collector.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsWorld::Impl& impl, const QueryFilter& filter, bool all)
        : m_Impl(impl), m_Filter(filter), m_All(all)
    {
    }

    // Only a coarse test: a compound passes as soon as one of its children does, so the child that
    // is hit still has to be checked on its own.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const PhysicsUnit* unit = UnitOf(proxy);
        return unit && m_Impl.UnitPasses(*unit, m_Filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        const PhysicsUnit* unit = UnitOf(r.m_collisionObject);
        // The child index has meaning only for a body's compound. For a single collider the same
        // field may hold a triangle number, so it is replaced by -1.
        const int child = unit && unit->rigidbody ? ChildIndex(r.m_localShapeInfo) : -1;
        const Collider* collider = unit ? unit->ColliderAt(child) : nullptr;
        // Returning the fraction unchanged refuses the hit without shortening the ray, so
        // colliders behind a filtered one can still be found.
        if (!collider || !m_Impl.Passes(*collider, m_Filter))
            return m_closestHitFraction;
        // A normal given in the object's own frame is turned into world space by its rotation
        // alone; a direction must not pick up the position.
        Hit hit{r.m_collisionObject, child, r.m_hitFraction,
                normalInWorldSpace ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal};
        if (m_All) {
            hits.push_back(hit);
            return m_closestHitFraction;  // stays 1: every hit along the ray is wanted
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            // Lowering the fraction lets Bullet ignore whatever lies farther along the ray.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = hit;
        }
        return m_closestHitFraction;
    }

    struct Hit {
        const btCollisionObject* object = nullptr;
        int child = -1;
        float fraction = 1;
        btVector3 normal{0, 1, 0};
    };
    const PhysicsWorld::Impl& m_Impl;
    const QueryFilter& m_Filter;
    bool m_All;
    Hit best;
    std::vector<Hit> hits;
};

// The sweep counterpart of RayCollector, keeping just the nearest accepted hit. The object stays
// null when nothing passed, which is how Sweep recognises a miss.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const PhysicsWorld::Impl& impl, const QueryFilter& filter) : m_Impl(impl), m_Filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const PhysicsUnit* unit = UnitOf(proxy);
        return unit && m_Impl.UnitPasses(*unit, m_Filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
    {
        const PhysicsUnit* unit = UnitOf(r.m_hitCollisionObject);
        const int child = unit && unit->rigidbody ? ChildIndex(r.m_localShapeInfo) : -1;
        const Collider* collider = unit ? unit->ColliderAt(child) : nullptr;
        // Equal fractions are refused as well, so the first of two tied hits stays. A filtered
        // collider leaves the fraction alone and does not hide what is behind it.
        if (!collider || !m_Impl.Passes(*collider, m_Filter) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        object = r.m_hitCollisionObject;
        childIndex = child;
        point = r.m_hitPointLocal;  // Bullet hands the sweep's hit point in world space
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    const PhysicsWorld::Impl& m_Impl;
    const QueryFilter& m_Filter;
    const btCollisionObject* object = nullptr;
    int childIndex = -1;
    btVector3 point{0, 0, 0}, normal{0, 1, 0};
};

// Collects the colliders that overlap a probe object. Bullet reports contact points, possibly many
// for one collider, so the set lets each collider into the result once.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsWorld::Impl& impl, const QueryFilter& filter, const btCollisionObject& probe)
        : m_Impl(impl), m_Filter(filter), m_Probe(probe)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const PhysicsUnit* unit = UnitOf(proxy);
        return unit && m_Impl.UnitPasses(*unit, m_Filter);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override
    {
        // A positive distance is a gap: Bullet also reports points that are near but not yet
        // touching.
        if (cp.getDistance() > 0)
            return 0;
        // The probe may come as either side of the pair, so the other object and its child index
        // have to be taken from the same side.
        const bool probeFirst = w0->getCollisionObject() == &m_Probe;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        const PhysicsUnit* unit = UnitOf(other->getCollisionObject());
        const int child = unit && unit->rigidbody ? (probeFirst ? index1 : index0) : -1;
        Collider* collider = unit ? unit->ColliderAt(child) : nullptr;
        // The insertion comes last in the condition, so only colliders that passed the filter are
        // marked as seen.
        if (collider && m_Impl.Passes(*collider, m_Filter) && seen.insert(collider).second)
            found.push_back(collider);
        return 0;
    }

    const PhysicsWorld::Impl& m_Impl;
    const QueryFilter& m_Filter;
    const btCollisionObject& m_Probe;
    std::unordered_set<const Collider*> seen;
    std::vector<Collider*> found;
};

// Lists the units whose broadphase bounds meet a box. These are candidates only, and the caller
// has to measure the real distance.
struct BodiesInBox : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override
    {
        if (const PhysicsUnit* unit = UnitOf(proxy))
            units.push_back(unit);
        return true;
    }
    std::vector<const PhysicsUnit*> units;
};

// Normalises a direction, or returns false and leaves the output untouched when it is too short or
// not finite. The negated comparison also catches NaN, for which a plain "length <= 1e-8f" would
// be false.
bool Direction(const glm::vec3& direction, glm::vec3& unit)
{
    const float length = glm::length(direction);
    if (!(length > 1e-8f) || !std::isfinite(length))
        return false;
    unit = direction / length;
    return true;
}

// Turns a requested distance into a finite one: -5 becomes 0, 50 stays 50, and 1e9, infinity and
// NaN become kUnlimitedDistance. It must be finite because the end point and the hit distance are
// both computed from it.
float Reach(float maxDistance)
{
    return std::isfinite(maxDistance) ? std::clamp(maxDistance, 0.0f, kUnlimitedDistance) : kUnlimitedDistance;
}

}  // namespace

// ---------------------------------------------------------------- filters

bool PhysicsWorld::Impl::Passes(const Collider& collider, const QueryFilter& filter) const
{
    const GameObject& object = collider.Owner();
    // The layer is that of the collider's own object, not of its body, so parts of one body can be
    // filtered apart. LayerBit gives 0 for a layer outside 0..31, so such an object passes no
    // mask.
    if (object.IsDestroyed() || !(filter.layerMask & LayerBit(object.Layer())))
        return false;
    if ((collider.IsTrigger() && !filter.hitTriggers) || &collider == filter.ignoreCollider)
        return false;
    return !filter.ignoreBody || &collider.BodyObject() != filter.ignoreBody;
}

bool PhysicsWorld::Impl::UnitPasses(const PhysicsUnit& unit, const QueryFilter& filter) const
{
    // An ignored body rules out the whole unit at once, including separate triggers and concave
    // colliders attached to that Rigidbody.
    if (filter.ignoreBody && &unit.BodyObject() == filter.ignoreBody)
        return false;
    if (unit.single)
        return Passes(*unit.single, filter);
    // One passing child is enough, and a compound without children never passes.
    return std::any_of(unit.children.begin(), unit.children.end(),
                       [&](const Collider* c) { return Passes(*c, filter); });
}

// Builds the public result from a collector's hit. The object must carry a unit and the index must
// lead to a collider, since neither is checked here; the collectors accept a hit only after
// testing both.
RaycastHit PhysicsWorld::Impl::MakeHit(const btCollisionObject* object, int childIndex, const btVector3& point,
                                       const btVector3& normal, float distance) const
{
    const PhysicsUnit* unit = UnitOf(object);
    RaycastHit hit;
    hit.point = ToGlm(point);
    // A zero normal cannot be normalised, so straight up is used in its place.
    hit.normal = normal.length2() > 0 ? ToGlm(normal.normalized()) : glm::vec3(0, 1, 0);
    hit.distance = distance;
    hit.collider = unit->ColliderAt(childIndex);
    // For a collider below a Rigidbody this is the part that was hit, while the body is the
    // Rigidbody's object. For a static collider the two are the same and the rigidbody is null.
    hit.object = &hit.collider->Owner();
    hit.body = &unit->BodyObject();
    hit.rigidbody = unit->BodyRigidbody();
    return hit;
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                const QueryFilter& filter)
{
    glm::vec3 dir;
    if (!Direction(direction, dir))
        return std::nullopt;
    // Structure changes are applied lazily, so they have to be brought in before Bullet is asked
    // anything. The other queries do the same.
    m_Impl->Prepare();
    const float reach = Reach(maxDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCollector collector(*m_Impl, filter, false);
    m_Impl->world.rayTest(from, to, collector);
    if (!collector.best.object)
        return std::nullopt;
    const float f = collector.best.fraction;
    // The direction has length 1, so the fraction times the reach is the distance: with a reach of
    // 50 and a fraction of 0.2 the hit is 10 away, a fifth of the way from start to end.
    return m_Impl->MakeHit(collector.best.object, collector.best.child, from.lerp(to, f), collector.best.normal,
                           f * reach);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 const QueryFilter& filter)
{
    std::vector<RaycastHit> out;
    glm::vec3 dir;
    if (!Direction(direction, dir))
        return out;
    m_Impl->Prepare();
    const float reach = Reach(maxDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCollector collector(*m_Impl, filter, true);
    m_Impl->world.rayTest(from, to, collector);
    // Sorting has to come before the loop, which keeps the first hit it sees of each collider. It
    // also makes the result run from near to far.
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    std::unordered_set<const Collider*> seen;
    for (const auto& h : collector.hits) {
        RaycastHit hit = m_Impl->MakeHit(h.object, h.child, from.lerp(to, h.fraction), h.normal, h.fraction * reach);
        if (seen.insert(hit.collider).second)  // a mesh answers once per triangle: keep its nearest
            out.push_back(hit);
    }
    return out;
}

namespace {

// One convex shape swept from `from` to `to` (same orientation); the nearest hit that passes the filter.
std::optional<RaycastHit> Sweep(PhysicsWorld::Impl& impl, const btConvexShape& shape, const btTransform& from,
                                const btTransform& to, float reach, const QueryFilter& filter)
{
    SweepCollector collector(impl, filter);
    impl.world.convexSweepTest(&shape, from, to, collector);
    if (!collector.object)
        return std::nullopt;
    // This is how far the shape's centre travelled, not the distance to the hit point. A ball of
    // radius 0.5 dropped from height 10 onto ground at 0 with a reach of 50 stops at fraction
    // 0.19: distance 9.5, with the point at height 0.
    return impl.MakeHit(collector.object, collector.childIndex, collector.point, collector.normal,
                        collector.m_closestHitFraction * reach);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                   float maxDistance, const QueryFilter& filter)
{
    glm::vec3 dir;
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!Direction(direction, dir) || !(radius > 0))
        return std::nullopt;
    m_Impl->Prepare();
    const float reach = Reach(maxDistance);
    btSphereShape ball(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
    return Sweep(*m_Impl, ball, from, to, reach, filter);
}

std::optional<RaycastHit> PhysicsWorld::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& orientation, const glm::vec3& direction,
                                                float maxDistance, const QueryFilter& filter)
{
    glm::vec3 dir;
    if (!Direction(direction, dir) || !(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0))
        return std::nullopt;
    m_Impl->Prepare();
    const float reach = Reach(maxDistance);
    btBoxShape box(ToBt(halfExtents));
    box.setMargin(0);  // the sweep stops at the box's own faces, not a margin beyond them
    const btQuaternion turn(orientation.x, orientation.y, orientation.z, orientation.w);
    const btTransform from(turn, ToBt(center));
    // Both ends share one rotation, so the box slides along without turning.
    const btTransform to(turn, ToBt(center + dir * reach));
    return Sweep(*m_Impl, box, from, to, reach, filter);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, const QueryFilter& filter)
{
    if (!(radius > 0))
        return {};
    m_Impl->Prepare();
    btSphereShape ball(radius);
    // The probe is never added to the world and carries no unit; it lives only for this call, as
    // does the shape it points to.
    btCollisionObject probe;
    probe.setCollisionShape(&ball);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector collector(*m_Impl, filter, probe);
    m_Impl->world.contactTest(&probe, collector);
    // The list is a member of a local object, which a plain return would copy, so it is moved out
    // explicitly.
    return std::move(collector.found);
}

// Casts straight down, so only surfaces at or below the point are found: from height 12 above
// ground at 3, a reach of 5 finds nothing and a reach of 20 gives height 3.
std::optional<GroundHit> PhysicsWorld::Ground(const glm::vec3& point, float maxDistance, const QueryFilter& filter)
{
    const std::optional<RaycastHit> hit = Raycast(point, glm::vec3(0, -1, 0), maxDistance, filter);
    if (!hit)
        return std::nullopt;
    GroundHit ground;
    ground.height = hit->point.y;
    ground.point = hit->point;
    // Hits from below a surface report the face's other side; ground faces up.
    ground.normal = hit->normal.y < 0 ? -hit->normal : hit->normal;
    ground.collider = hit->collider;
    return ground;
}

// ---------------------------------------------------------------- forces

void ApplyForce(btRigidBody& body, const btVector3& force, const btVector3* relativePoint, ForceMode mode)
{
    // Bullet stores the inverse mass, which is 0 for static and kinematic bodies. They are left
    // alone, and the division by zero is avoided.
    const float mass = body.getInvMass() > 0 ? 1.0f / body.getInvMass() : 0.0f;
    if (mass <= 0)
        return;
    // A sleeping body would not react to the push, so it is woken first.
    body.activate(true);
    switch (mode) {
    case ForceMode::Force:
        // The relative point is an offset from the centre of mass in world axes. Pushing there
        // also adds spin, while a null pointer pushes through the centre and adds none.
        relativePoint ? body.applyForce(force, *relativePoint) : body.applyCentralForce(force);
        break;
    case ForceMode::Acceleration:
        // Multiplying by the mass cancels Bullet's later division by it: 2 m/s² on 500 kg is
        // applied as 1000 N. VelocityChange does the same with an impulse.
        relativePoint ? body.applyForce(force * mass, *relativePoint) : body.applyCentralForce(force * mass);
        break;
    case ForceMode::Impulse:
        relativePoint ? body.applyImpulse(force, *relativePoint) : body.applyCentralImpulse(force);
        break;
    case ForceMode::VelocityChange:
        relativePoint ? body.applyImpulse(force * mass, *relativePoint) : body.applyCentralImpulse(force * mass);
        break;
    }
}

// Pushes one body away from a blast, weaker with distance. Returns false, leaving the body
// untouched, when it cannot be moved, the force is not finite or the body is out of range.
bool ApplyExplosion(btRigidBody& body, float force, const glm::vec3& center, float radius, float upwardsModifier,
                    ForceMode mode)
{
    if (body.getInvMass() <= 0 || !std::isfinite(force))
        return false;
    btVector3 lo, hi;
    body.getAabb(lo, hi);
    // Distance is measured to the nearest point of the body's world bounds, so a large body is
    // reached at its edge. A centre inside the bounds is its own nearest point, at distance 0.
    const glm::vec3 nearest = glm::clamp(center, ToGlm(lo), ToGlm(hi));
    const float distance = glm::length(nearest - center);
    if (radius > 0 && distance > radius)
        return false;
    // The push fades linearly: with radius 10 and distance 4 the factor is 0.6, so a force of 500
    // becomes 300. A radius of zero or less means no range limit and no fading.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Lowering the source tilts the push upward. Range and fading were worked out from the real
    // centre and are not affected.
    const glm::vec3 source = center - glm::vec3(0, upwardsModifier, 0);
    const glm::vec3 mass = ToGlm(body.getCenterOfMassPosition());
    glm::vec3 dir = nearest - source;
    // A centre inside the bounds with no upwards modifier gives no direction, so the push goes
    // from the source toward the centre of mass, or straight up if those coincide too.
    if (glm::length(dir) < 1e-4f)
        dir = mass - source;
    dir = glm::length(dir) < 1e-4f ? glm::vec3(0, 1, 0) : glm::normalize(dir);
    const btVector3 push = ToBt(dir * (force * falloff));
    const btVector3 at = ToBt(nearest - mass);
    ApplyForce(body, push, &at, mode);
    return true;
}

int PhysicsWorld::AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                    ForceMode mode, uint32_t layerMask)
{
    // Unlike ApplyExplosion, which reads a zero radius as unlimited, this pushes nobody without a
    // positive radius.
    if (!(radius > 0))
        return 0;
    m_Impl->Prepare();
    BodiesInBox box;
    const glm::vec3 r(radius);
    // The box encloses the blast sphere but its corners reach beyond it. With radius 10, a small
    // body at offset (9, 0, 9) is listed, though it is about 12.7 away and ApplyExplosion turns it
    // down.
    m_Impl->broadphase.aabbTest(ToBt(center - r), ToBt(center + r), box);
    int pushed = 0;
    std::unordered_set<const PhysicsUnit*> done;
    for (const PhysicsUnit* unit : box.units) {
        if (!unit->IsDynamic() || !unit->inWorld || !done.insert(unit).second)
            continue;
        const GameObject& object = unit->Object();
        // The mask is compared with the layer of the Rigidbody's own object; the layers of its
        // colliders play no part here.
        if (object.IsDestroyed() || !(layerMask & LayerBit(object.Layer())))
            continue;
        if (ApplyExplosion(*unit->Body(), force, center, radius, upwardsModifier, mode))
            ++pushed;
    }
    return pushed;
}

}  // namespace mg

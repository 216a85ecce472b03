// Which objects may touch, and the enter/exit messages for the pairs that do.
#include "platform/physics/PhysicsInternal.h"

#include <any>
#include <unordered_set>

namespace mg {

namespace {

// Bullet keeps contact points a little apart from the surface; closer than this counts as touching.
constexpr float kTouchDistance = 0.01f;

// The first id fills the high 32 bits and the second the low 32, so order matters: (1, 2) gives
// 0x100000002 but (2, 1) gives 0x200000001. CollectContacts passes the lower id first, which gives
// a pair one key whichever way round Bullet reports it.
uint64_t PairKey(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }

// Linear velocity plus the part that spin adds at this world point. Bullet wants the offset from
// the centre of mass, hence the subtraction. A unit without a Rigidbody of its own counts as
// standing still.
btVector3 VelocityAt(const PhysicsUnit* unit, const btVector3& point)
{
    const btRigidBody* body = unit ? unit->Body() : nullptr;
    if (!body || !unit->inWorld)
        return btVector3(0, 0, 0);
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

void Send(GameObject* receiver, GameObject* alsoTo, const char* message, const CollisionInfo& info)
{
    const std::any arg(info);
    // The two destroyed checks are made separately, each just before its own message, because the
    // first handler may destroy the second receiver. When both pointers name one object it hears
    // the message once.
    if (receiver && !receiver->IsDestroyed())
        receiver->SendMessage(message, arg);
    if (alsoTo && alsoTo != receiver && !alsoTo->IsDestroyed())
        alsoTo->SendMessage(message, arg);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const
{
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    const auto* ua = oa ? static_cast<const PhysicsUnit*>(oa->getUserPointer()) : nullptr;
    const auto* ub = ob ? static_cast<const PhysicsUnit*>(ob->getUserPointer()) : nullptr;
    // Objects that carry no unit fall back to Bullet's usual rule: each side's group must be in
    // the other side's mask.
    if (!ua || !ub)
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
               (b->m_collisionFilterGroup & a->m_collisionFilterMask);
    return m_Impl.ShouldPair(*ua, *ub);
}

bool PhysicsWorld::Impl::ShouldPair(const PhysicsUnit& a, const PhysicsUnit& b) const
{
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    // One Rigidbody can own several units, since a trigger or a concave shape below it gets a
    // Bullet object of its own. Those must not collide with the body they belong to.
    if (&a.BodyObject() == &b.BodyObject())
        return false;
    if (!LayersCollide(a.layer, b.layer))
        return false;
    const bool triggerA = a.IsTrigger(), triggerB = b.IsTrigger();
    if (triggerA && triggerB)
        return false;
    // A trigger notices anything that has a Rigidbody; solid pairs need something that moves on its own.
    if (triggerA || triggerB)
        return a.BodyRigidbody() || b.BodyRigidbody();
    // A kinematic body therefore pairs with neither static colliders nor other kinematic bodies;
    // only a trigger notices it there.
    return a.IsDynamic() || b.IsDynamic();
}

// Reduces Bullet's manifolds to one entry per pair of touching units, keyed by PairKey and holding
// the deepest contact. It reads the state the last step left and sends nothing itself.
void PhysicsWorld::Impl::CollectContacts(std::unordered_map<uint64_t, TouchingPair>& found)
{
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0)
            continue;
        auto* u0 = static_cast<PhysicsUnit*>(m->getBody0()->getUserPointer());
        auto* u1 = static_cast<PhysicsUnit*>(m->getBody1()->getUserPointer());
        if (!u0 || !u1 || !u0->inWorld || !u1->inWorld)
            continue;
        const bool trigger = u0->IsTrigger() || u1->IsTrigger();
        // Solid pairs count as touching across a gap of up to 0.01, while a trigger needs the
        // surfaces to meet or overlap.
        const float threshold = trigger ? 0.0f : kTouchDistance;
        // Negative distances mean penetration, so the smallest is the deepest. For a solid pair
        // with points at 0.004, -0.02 and 0.03, the second is chosen; if no point is within the
        // threshold the index stays -1 and the pair is skipped.
        int deepest = -1;
        for (int p = 0; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() <= threshold &&
                (deepest < 0 || m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()))
                deepest = p;
        if (deepest < 0)
            continue;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        TouchingPair f;
        f.trigger = trigger;
        f.distance = pt.getDistance();
        f.impulse = pt.getAppliedImpulse();
        f.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        // The normal on body 1 points from it toward body 0.
        const bool inOrder = u0->id < u1->id;
        f.a = inOrder ? u0 : u1;
        f.b = inOrder ? u1 : u0;
        // The child indices belong to Bullet's bodies 0 and 1, so they must be swapped together
        // with the units, or a collider would be looked up in the wrong compound.
        f.colliderA = f.a->ColliderAt(inOrder ? pt.m_index0 : pt.m_index1);
        f.colliderB = f.b->ColliderAt(inOrder ? pt.m_index1 : pt.m_index0);
        f.normalTowardA = inOrder ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
        if (!f.colliderA || !f.colliderB)
            continue;
        const uint64_t key = PairKey(f.a->id, f.b->id);
        auto it = found.find(key);
        if (it == found.end())
            found.emplace(key, f);
        else if (f.distance < it->second.distance)
            it->second = f;
    }
}

// Compares this step's pairs with those of the previous delivery: a new key is an enter, a
// vanished key an exit, and a pair that goes on touching sends nothing. All events are gathered
// first and sent afterwards, enters before exits.
void PhysicsWorld::Impl::DeliverContacts()
{
    std::unordered_map<uint64_t, TouchingPair> found;
    CollectContacts(found);

    struct Event {
        ContactState state;
        bool enter;
        TouchingPair contact;
    };
    std::vector<Event> events;
    std::unordered_map<uint64_t, ContactState> now;
    now.reserve(found.size());
    for (const auto& [key, f] : found) {
        ContactState state{f.colliderA, f.colliderB, f.a->id, f.b->id, f.trigger};
        // The event takes its copy of the state here, before the original is moved into the new
        // map.
        if (!contacts.contains(key))
            events.push_back({state, true, f});
        now.emplace(key, std::move(state));
    }
    for (const auto& [key, state] : contacts)
        if (!now.contains(key))
            events.push_back({state, false, TouchingPair{}});
    // Replaced before the first message goes out, so the next comparison starts from this step's
    // pairs whatever the handlers do.
    contacts = std::move(now);

    // Handlers may create, disable or destroy anything: only the copies above are used from here on.
    for (const Event& e : events)
        SendContact(e.state, e.enter, e.contact);
}

void PhysicsWorld::Impl::SendContact(const ContactState& state, bool enter, const TouchingPair& contact)
{
    const char* message =
        state.trigger ? (enter ? "OnTriggerEnter" : "OnTriggerExit") : (enter ? "OnCollisionEnter" : "OnCollisionExit");
    Collider* ca = state.colliderA.Get();
    Collider* cb = state.colliderB.Get();
    // An exit caused by removal: the side that is gone hears nothing, the other side hears of nobody.
    auto unitA = unitsById.find(state.unitA), unitB = unitsById.find(state.unitB);
    // The unit is looked up again by id because an earlier handler may have removed it; the raw
    // unit pointers in the contact are not followed here.
    const bool aLive = ca && ca->InWorld() && unitA != unitsById.end();
    const bool bLive = cb && cb->InWorld() && unitB != unitsById.end();
    // Both velocities are read before either side is told, so a first handler that changes a
    // velocity does not alter what the second side receives. Exits report zero velocity, and their
    // point, normal and impulse are zero too.
    const btVector3 velocityA = enter && aLive ? VelocityAt(unitA->second, contact.point) : btVector3(0, 0, 0);
    const btVector3 velocityB = enter && bLive ? VelocityAt(unitB->second, contact.point) : btVector3(0, 0, 0);
    auto tell = [&](Collider* self, Collider* other, bool otherLive, const btVector3& normal,
                    const btVector3& relative) {
        CollisionInfo info;
        info.collider = self;
        info.otherCollider = otherLive ? other : nullptr;
        info.other = otherLive ? &other->Owner() : nullptr;
        info.otherBody = otherLive ? &other->BodyObject() : nullptr;
        info.point = ToGlm(contact.point);
        info.normal = ToGlm(normal);
        info.relativeVelocity = ToGlm(relative);
        info.impulse = contact.impulse;
        Send(&self->Owner(), &self->BodyObject(), message, info);
    };
    // Each side gets its own view: with A moving at (3, 0, 0) and B at (1, 0, 0), A is told (2, 0,
    // 0) and B (-2, 0, 0), and the normal is flipped in the same way.
    if (aLive)
        tell(ca, cb, bLive, contact.normalTowardA, velocityA - velocityB);
    // The first message may have removed the other side.
    if (bLive && cb->InWorld())
        tell(cb, ca, aLive && ca->InWorld(), -contact.normalTowardA, velocityB - velocityA);
}

}  // namespace mg

/*
 * Mirrors enabled Rigidbody and Collider components as Bullet objects, one PhysicsUnit for each
 * object. Component changes only mark things dirty. Prepare then settles which body a collider
 * belongs to and rebuilds the dirty units, and it has to run before poses are exchanged, because
 * PullPoses walks lists that a rebuild refreshes. A step goes Prepare, PullPoses, Bullet's
 * simulation, PushPoses, DeliverContacts. A unit's last position and rotation are shared by both
 * pose passes, so that a move made by game code can be told from one made by the simulation.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsInternal.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

// Drag as "each step scales velocity by 1 / (1 + drag * step)", turned into Bullet's damping, which
// scales it by (1 - damping)^step.
float DragToDamping(float drag)
{
    // Written as a negated test so that NaN gives no damping, just as zero and negative drag do.
    if (!(drag > 0))
        return 0;
    // With a step of 1/60 and drag 1, one step should keep 60/61 of the velocity. Over a second
    // that is (60/61)^60, about 0.371, so the damping is about 0.629, and Bullet's 0.371^(1/60)
    // comes back to 60/61. The result holds for steps of kFixedStep; the clamp keeps rounding from
    // leaving Bullet's 0 to 1 range.
    const double dt = Time::kFixedStep;
    const double keep = std::pow(1.0 / (1.0 + drag * dt), 1.0 / dt);
    return static_cast<float>(std::clamp(1.0 - keep, 0.0, 1.0));
}

glm::vec3 AbsScale(const Transform& t)
{
    // A mirrored object has negative scale, but shape sizes must be positive, so only the
    // magnitude is kept.
    const glm::vec3 s = t.LossyScale();
    return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

// Tolerant compare for child poses, which are recomputed from world poses and so pick up rounding
// noise as the body moves. Origins may differ by up to about 1e-5 units. A quaternion and its
// negation count as different although they turn alike, which costs no more than a needless
// update.
bool SamePose(const btTransform& a, const btTransform& b)
{
    const btVector3 d = a.getOrigin() - b.getOrigin();
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    const float dq =
        std::abs(qa.x() - qb.x()) + std::abs(qa.y() - qb.y()) + std::abs(qa.z() - qb.z()) + std::abs(qa.w() - qb.w());
    return d.length2() < 1e-10f && dq < 4e-6f;
}

// Copies the settings that need no new shape or mass. RebuildBody calls it after AddToWorld
// because Bullet's addRigidBody may hand the body the world's gravity, which would overwrite a
// choice made earlier.
void ApplyBodySettings(PhysicsUnit& unit, const btVector3& gravity)
{
    btRigidBody* body = unit.Body();
    const Rigidbody& rb = *unit.rigidbody;
    body->setDamping(DragToDamping(rb.Drag()), DragToDamping(rb.AngularDrag()));
    const uint32_t c = rb.Constraints();
    // A factor of 0 cancels movement on that world axis and 1 leaves it free. Freezing only Y, for
    // example, gives (1, 0, 1).
    body->setLinearFactor(
        btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    body->setAngularFactor(
        btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
    // One material per body: its first part's.
    const Collider* first = unit.children.empty() ? nullptr : unit.children.front();
    body->setFriction(first ? first->Friction() : 0.6f);
    body->setRestitution(first ? first->Bounciness() : 0.0f);
    // The flag keeps Bullet from handing the world's gravity to this body later; the explicit
    // setGravity replaces whatever it already holds. Both are needed when gravity is switched off
    // on a live body.
    if (rb.UseGravity() && !rb.IsKinematic()) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(gravity);
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
}

}  // namespace

// ---------------------------------------------------------------- service

PhysicsWorld::PhysicsWorld() : m_Impl(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o)
{
    // One bit mask per layer, with bit b of entry a saying whether a and b collide. It starts with
    // all bits set.
    std::fill(std::begin(layerMatrix), std::end(layerMatrix), kAllLayers);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders only get new bounds when they move (PullPoses), not every step.
    world.setForceUpdateAllAabbs(false);
    // With this callback in place Bullet asks it about new broadphase pairs instead of comparing
    // filter groups and masks. It is asked when a pair is found, not again while the pair lasts.
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
}

PhysicsWorld::Impl::~Impl()
{
    // Components may outlive the service (a test tearing down in any order): cut them loose first.
    for (Rigidbody* rb : rigidbodies) {
        // With m_World null, a component destroyed later skips Unregister and never reaches into
        // this dead Impl.
        rb->m_World = nullptr;
        rb->m_Unit = nullptr;
    }
    for (Collider* c : colliders) {
        c->m_World = nullptr;
        c->m_Unit = nullptr;
        c->m_ChildIndex = -1;
    }
    // Bullet's world holds raw pointers to the objects that the units own, so they are taken out
    // before the units are freed.
    for (auto& unit : units)
        RemoveFromWorld(*unit);
    units.clear();
}

void PhysicsWorld::OnSceneUnloading(Scene&)
{
    // Nothing of the old scene may hear about contacts after it ends.
    m_Impl->contacts.clear();
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(m_Impl->world.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity)
{
    // Bullet passes new gravity on to active bodies only. The loop below also reaches sleeping
    // ones, so they fall with the new value once woken, and keeps bodies without gravity at zero.
    m_Impl->world.setGravity(ToBt(gravity));
    for (auto& unit : m_Impl->units)
        if (unit->rigidbody && unit->object)
            ApplyBodySettings(*unit, m_Impl->world.getGravity());
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide)
{
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return;
    // Both directions are written so the matrix stays symmetric and LayersCollide answers the same
    // whichever layer comes first.
    auto set = [&](int x, int y) {
        if (collide)
            m_Impl->layerMatrix[x] |= LayerBit(y);
        else
            m_Impl->layerMatrix[x] &= ~LayerBit(y);
    };
    set(a, b);
    set(b, a);
    // Pairs already found keep going otherwise: start every object afresh.
    for (auto& unit : m_Impl->units)
        m_Impl->MarkDirty(unit.get());
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return m_Impl->LayersCollide(a, b); }

bool PhysicsWorld::Impl::LayersCollide(int a, int b) const
{
    // Layers outside 0 to 31 have no bit in the matrix and count as colliding; SetLayerCollision
    // ignores them.
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return true;
    return (layerMatrix[a] & LayerBit(b)) != 0;
}

size_t PhysicsWorld::ObjectCount()
{
    // Components enabled since the last step have no Bullet object until Prepare builds it, so
    // without this call they would be missing from the count.
    m_Impl->Prepare();
    return size_t(m_Impl->world.getNumCollisionObjects());
}

// The order matters: owners and shapes must be settled before poses go in, and messages go out
// last so that receivers see objects where this step left them. A zero, negative or NaN step does
// nothing and is not counted.
void PhysicsWorld::Step(float step)
{
    if (!(step > 0))
        return;
    Impl& impl = *m_Impl;
    impl.lastStep = step;
    // Owners are looked up again even if nothing registered, since reparenting an object does not
    // set structureDirty.
    impl.Prepare(true);
    impl.PullPoses();
    // Zero substeps makes Bullet advance exactly once by the given step, with no time saved up and
    // no interpolation between steps.
    impl.world.stepSimulation(step, 0, step);
    impl.PushPoses();
    impl.DeliverContacts();
    ++m_StepCount;
}

void PhysicsWorld::SyncTransforms()
{
    m_Impl->Prepare(true);
    m_Impl->PullPoses();
}

// ---------------------------------------------------------------- structure

PhysicsUnit* PhysicsWorld::Impl::NewUnit()
{
    // The unit starts dirty and without a Bullet object. The caller fills in rigidbody or single
    // before the next Prepare, because Rebuild picks its path from them.
    auto unit = std::make_unique<PhysicsUnit>();
    unit->id = nextId++;
    PhysicsUnit* raw = unit.get();
    units.push_back(std::move(unit));
    unitsById[raw->id] = raw;
    MarkDirty(raw);
    return raw;
}

// Sets the flag on the unit and the shared one that lets Prepare skip its scan when nothing
// changed. Setting unit->dirty alone would leave the rebuild waiting for some other change.
void PhysicsWorld::Impl::MarkDirty(PhysicsUnit* unit)
{
    if (!unit)
        return;
    unit->dirty = true;
    anyUnitDirty = true;
}

// Destroys the unit, so the pointer is dead afterwards, and so are iterators into units: never
// call this from a loop over that list. It leaves the pointers held by components to the caller.
void PhysicsWorld::Impl::DeleteUnit(PhysicsUnit* unit)
{
    if (!unit)
        return;
    RemoveFromWorld(*unit);
    unitsById.erase(unit->id);
    std::erase_if(units, [unit](const auto& u) { return u.get() == unit; });
}

// The body's unit exists at once, since ResolveOwners accepts only a Rigidbody that has one. Its
// Bullet body comes with the next Prepare, which also gathers the colliders.
void PhysicsWorld::Impl::Register(Rigidbody& rb)
{
    rb.m_World = &owner;
    rigidbodies.push_back(&rb);
    PhysicsUnit* unit = NewUnit();
    unit->rigidbody = &rb;
    rb.m_Unit = unit;
    structureDirty = true;
}

void PhysicsWorld::Impl::Unregister(Rigidbody& rb)
{
    if (PhysicsUnit* unit = rb.m_Unit) {
        if (btRigidBody* body = unit->Body()) {
            // Saves the motion in the component. When it is enabled again its new unit has no
            // body, and RebuildBody starts from these values.
            rb.m_Velocity = ToGlm(body->getLinearVelocity());
            rb.m_AngularVelocity = ToGlm(body->getAngularVelocity());
        }
        // Members lose their unit but stay registered. The next ResolveOwners gives them to a body
        // further up or makes each a unit of its own.
        for (Collider* c : unit->members) {
            c->m_Unit = nullptr;
            c->m_ChildIndex = -1;
        }
        // Separate colliders that followed this body must drop their pointer before it can dangle.
        // They are rebuilt because attached decides whether they count as moving or static.
        for (auto& other : units)
            if (other->attached == &rb) {
                other->attached = nullptr;
                MarkDirty(other.get());
            }
        DeleteUnit(unit);
    }
    std::erase(rigidbodies, &rb);
    rb.m_Unit = nullptr;
    rb.m_World = nullptr;
    structureDirty = true;
}

void PhysicsWorld::Impl::Register(Collider& c)
{
    c.m_World = &owner;
    colliders.push_back(&c);
    structureDirty = true;
}

namespace {
// Takes a collider out of its unit, whichever kind it is. The fields come by reference and are
// cleared first, so the unit pointer is copied before that. A unit made for this collider alone is
// deleted; a body's shared unit survives and is rebuilt without the part.
void Detach(PhysicsWorld::Impl& impl, Collider& c, PhysicsUnit*& unitField, int& childIndex)
{
    PhysicsUnit* unit = unitField;
    unitField = nullptr;
    childIndex = -1;
    if (!unit)
        return;
    if (unit->single == &c) {
        impl.DeleteUnit(unit);
        return;
    }
    std::erase(unit->members, &c);
    impl.MarkDirty(unit);
}
}  // namespace

void PhysicsWorld::Impl::Unregister(Collider& c)
{
    Detach(*this, c, c.m_Unit, c.m_ChildIndex);
    std::erase(colliders, &c);
    c.m_World = nullptr;
    structureDirty = true;
}

// Brings Bullet's side up to date, lazily, so many changes cost one rebuild. Owners come first
// because moving a collider dirties units that the second part then rebuilds. Rebuild must not add
// or delete units, as the loop runs over them.
void PhysicsWorld::Impl::Prepare(bool resolveOwners)
{
    if (structureDirty || resolveOwners) {
        structureDirty = false;
        ResolveOwners();
    }
    if (anyUnitDirty) {
        anyUnitDirty = false;
        for (auto& unit : units)
            if (unit->dirty)
                Rebuild(*unit);
    }
}

// Sorts colliders into two kinds. Convex, solid ones under a body join its compound; triggers,
// non-convex shapes and colliders without a body get a unit of their own, which remembers the body
// above it, if there is one. Units change only where the answer changed, so running this each step
// is cheap on rebuilds.
void PhysicsWorld::Impl::ResolveOwners()
{
    for (Collider* c : colliders) {
        // The nearest enabled Rigidbody at or above the collider (parents can change at any time).
        Rigidbody* rb = nullptr;
        for (const Transform* t = &c->GetTransform(); t && !rb; t = t->Parent())
            for (const auto& comp : t->Owner().Components())
                if (auto* candidate = dynamic_cast<Rigidbody*>(comp.get());
                    candidate && candidate->m_World == &owner && candidate->m_Unit) {
                    rb = candidate;
                    break;
                }
        const bool joins = rb && c->IsConvex() && !c->IsTrigger();
        PhysicsUnit* have = c->m_Unit;
        // Leaving the old unit and joining the new one dirties both, so the shape disappears from
        // one compound and appears in the other during the same Prepare.
        if (joins) {
            PhysicsUnit* want = rb->m_Unit;
            if (have == want)
                continue;
            Detach(*this, *c, c->m_Unit, c->m_ChildIndex);
            want->members.push_back(c);
            c->m_Unit = want;
            MarkDirty(want);
            continue;
        }
        // Already on its own: the unit and its Bullet object are kept, and a rebuild is needed
        // only if the body above has changed.
        if (have && have->single == c) {
            if (have->attached != rb) {
                have->attached = rb;
                MarkDirty(have);
            }
            continue;
        }
        Detach(*this, *c, c->m_Unit, c->m_ChildIndex);
        PhysicsUnit* unit = NewUnit();
        unit->single = c;
        unit->attached = rb;
        c->m_Unit = unit;
    }
}

void PhysicsWorld::Impl::Rebuild(PhysicsUnit& unit)
{
    unit.dirty = false;
    if (unit.rigidbody)
        RebuildBody(unit);
    else
        RebuildSingle(unit);
}

// Pose of a part relative to the body's centre of mass, which is where Bullet puts a body's
// origin. Scale is not divided out, because the shapes are built at world size. With an unturned
// body at (10, 0, 0), a part at (12, 1, 0) and the centre of mass at (1, 0, 0), the origin is (1,
// 1, 0).
btTransform PhysicsWorld::Impl::ChildPose(const PhysicsUnit& unit, const Collider& c) const
{
    const Transform& body = unit.rigidbody->GetTransform();
    const Transform& part = c.GetTransform();
    const glm::quat inv = glm::inverse(body.Rotation());
    const glm::vec3 position = inv * (part.TransformPoint(c.ShapeOrigin()) - body.Position());
    const glm::quat rotation = glm::normalize(inv * part.Rotation());
    return ToBt(position - unit.centerOfMass, rotation);
}

// Works in two passes, since the parts' final poses depend on a centre of mass that is itself
// found from the parts. The compound keeps raw pointers to its children, so the caller must keep
// `shapes` alive as long as the compound.
std::unique_ptr<btCompoundShape> PhysicsWorld::Impl::BuildCompound(
    PhysicsUnit& unit, std::vector<std::unique_ptr<btCollisionShape>>& shapes)
{
    struct Part {
        Collider* collider;
        std::unique_ptr<btCollisionShape> shape;
    };
    std::vector<Part> parts;
    glm::vec3 weighted(0.0f);
    float totalVolume = 0;
    // Must be zero during the first pass, so that ChildPose measures from the object's origin and
    // not from the centre left by an earlier build.
    unit.centerOfMass = glm::vec3(0.0f);
    for (Collider* c : unit.members) {
        c->m_ChildIndex = -1;
        std::unique_ptr<btCollisionShape> shape = c->CreateShape(AbsScale(c->GetTransform()));
        if (!shape)
            continue;
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        // Weight comes from the volume of the bounding box, with a floor so flat shapes still
        // count. Boxes of volume 1 at x = 0 and volume 2 at x = 3 put the centre at (0 * 1 + 3 *
        // 2) / 3 = 2.
        const float volume = std::max(1e-6f, float(e.x() * e.y() * e.z()));
        weighted += ToGlm(ChildPose(unit, *c).getOrigin()) * volume;  // centre of mass still 0 here
        totalVolume += volume;
        parts.push_back({c, std::move(shape)});
    }
    if (unit.rigidbody->m_CenterOfMass)
        unit.centerOfMass = *unit.rigidbody->m_CenterOfMass;
    else if (totalVolume > 0)
        unit.centerOfMass = weighted / totalVolume;

    auto compound = std::make_unique<btCompoundShape>(true, int(parts.size()));
    unit.children.clear();
    unit.childPoses.clear();
    for (Part& p : parts) {
        const btTransform pose = ChildPose(unit, *p.collider);
        compound->addChildShape(pose, p.shape.get());
        // The collider's index, children, childPoses and the compound's own child list all share
        // one numbering; PullPoses updates children by it. Colliders that gave no shape keep -1.
        p.collider->m_ChildIndex = int(unit.children.size());
        unit.children.push_back(p.collider);
        unit.childPoses.push_back(pose);
        shapes.push_back(std::move(p.shape));
    }
    return compound;
}

// Reuses the Bullet body if there is one, so its address and motion survive a change of shape or
// settings. It is out of the world while shape, mass and flags change, because Bullet sorts bodies
// by their flags when they are added.
void PhysicsWorld::Impl::RebuildBody(PhysicsUnit& unit)
{
    Rigidbody& rb = *unit.rigidbody;
    btRigidBody* body = unit.Body();
    const btVector3 velocity = body ? body->getLinearVelocity() : ToBt(rb.m_Velocity);
    const btVector3 spin = body ? body->getAngularVelocity() : ToBt(rb.m_AngularVelocity);
    RemoveFromWorld(unit);

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound = BuildCompound(unit, shapes);
    const bool kinematic = rb.IsKinematic();
    // Bullet treats zero mass as immovable, which suits kinematic bodies; dynamic ones are held
    // above zero so that they keep responding to forces.
    const float mass = kinematic ? 0.0f : std::max(rb.Mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        // An empty compound has no usable bounds to compute inertia from. A solid unit cube has
        // mass / 6 about each axis, so a body of mass 12 gets 2.
        if (unit.children.empty())
            inertia = btVector3(1, 1, 1) * (mass / 6.0f);
        else
            compound->calculateLocalInertia(mass, inertia);
    }
    if (!body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        unit.object = std::make_unique<btRigidBody>(info);
        body = unit.Body();
        body->setUserPointer(&unit);
    } else {
        body->setCollisionShape(compound.get());
        body->setMassProps(mass, inertia);
        body->updateInertiaTensor();
    }
    unit.compound = std::move(compound);  // the old shapes go only after the body lets go of them
    unit.shapes = std::move(shapes);

    // Zero mass made Bullet flag the body as static. Both flags are cleared and the right one set,
    // or a body switched back to dynamic could stay marked kinematic.
    int flags =
        body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    // The plain setter refuses to leave DISABLE_DEACTIVATION, so a body that stops being kinematic
    // could otherwise never fall asleep again.
    body->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body->setDeactivationTime(0);

    const Transform& t = rb.GetTransform();
    unit.lastPosition = t.Position();
    unit.lastRotation = t.Rotation();
    // Bullet's position is the centre of mass, not the object's origin. An unturned object at
    // height 2 with its centre 0.5 higher gives a body at 2.5; PushPoses takes the 0.5 off again.
    const btTransform pose = ToBt(unit.lastPosition + unit.lastRotation * unit.centerOfMass, unit.lastRotation);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    unit.layer = rb.Owner().Layer();

    AddToWorld(unit);
    ApplyBodySettings(unit, world.getGravity());
    body->setLinearVelocity(kinematic ? btVector3(0, 0, 0) : velocity);
    body->setAngularVelocity(kinematic ? btVector3(0, 0, 0) : spin);
    body->setInterpolationLinearVelocity(body->getLinearVelocity());
    body->setInterpolationAngularVelocity(body->getAngularVelocity());
}

// Builds a lone collider's object. Without a shape it stays out of the world, and PullPoses passes
// over it until a later rebuild finds one.
void PhysicsWorld::Impl::RebuildSingle(PhysicsUnit& unit)
{
    Collider& c = *unit.single;
    RemoveFromWorld(unit);
    std::unique_ptr<btCollisionShape> shape = c.CreateShape(AbsScale(c.GetTransform()));
    if (!shape) {
        if (unit.object)
            unit.object->setCollisionShape(nullptr);
        unit.shapes.clear();
        return;
    }
    if (!unit.object) {
        unit.object = std::make_unique<btCollisionObject>();
        unit.object->setUserPointer(&unit);
    }
    btCollisionObject& object = *unit.object;
    // The object takes the new shape before the old one is freed, so it never points at a
    // destroyed shape.
    object.setCollisionShape(shape.get());
    unit.shapes.clear();
    unit.shapes.push_back(std::move(shape));

    // Triggers and parts of moving bodies are moved by us every step; plain statics sleep so Bullet
    // leaves their bounds alone until they move.
    const bool moving = unit.attached || c.IsTrigger();
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still found, so trigger messages can be sent, but nothing gets pushed apart.
    if (c.IsTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object.setFriction(c.Friction());
    object.setRestitution(c.Bounciness());

    const Transform& t = c.GetTransform();
    const btTransform pose = ToBt(t.TransformPoint(c.ShapeOrigin()), t.Rotation());
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    unit.lastPosition = t.Position();
    unit.lastRotation = t.Rotation();
    unit.layer = c.Owner().Layer();
    AddToWorld(unit);
}

// Does nothing if the unit is already in, or has no object or shape yet, so callers need not
// check. inWorld must match Bullet's own list, and that is why adding and removing go through this
// pair.
void PhysicsWorld::Impl::AddToWorld(PhysicsUnit& unit)
{
    if (unit.inWorld || !unit.object || !unit.object->getCollisionShape())
        return;
    if (btRigidBody* body = unit.Body())
        world.addRigidBody(body);
    else
        world.addCollisionObject(unit.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    unit.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysicsUnit& unit)
{
    if (!unit.inWorld)
        return;
    if (btRigidBody* body = unit.Body())
        world.removeRigidBody(body);
    else
        world.removeCollisionObject(unit.object.get());
    unit.inWorld = false;
}

// ---------------------------------------------------------------- poses

void PhysicsWorld::Impl::PullPoses()
{
    for (auto& owned : units) {
        PhysicsUnit& unit = *owned;
        if (!unit.inWorld)
            continue;
        GameObject& object = unit.Object();
        if (object.Layer() != unit.layer) {
            // New layer, new pairs.
            RemoveFromWorld(unit);
            unit.layer = object.Layer();
            AddToWorld(unit);
        }
        const Transform& t = object.GetTransform();
        const glm::vec3 position = t.Position();
        const glm::quat rotation = t.Rotation();
        // Exact comparison works because PushPoses stores the values it reads back from the
        // Transform. Colliders attached to a body follow it this way too: once the body's object
        // has moved, their world pose differs here on the next pass.
        const bool moved = position != unit.lastPosition || rotation != unit.lastRotation;
        if (btRigidBody* body = unit.Body()) {
            if (moved) {
                // Moved by code: the body jumps there and keeps its velocity.
                const btTransform pose = ToBt(position + rotation * unit.centerOfMass, rotation);
                body->setWorldTransform(pose);
                // For a kinematic body the interpolation pose stays behind on purpose: Bullet
                // derives its velocity from the gap between the two poses. A move of 0.1 in a 1/60
                // step reads as 6 units per second, which it passes on to what it touches.
                if (!unit.rigidbody->IsKinematic()) {
                    body->setInterpolationWorldTransform(pose);
                    body->activate(true);
                }
                unit.lastPosition = position;
                unit.lastRotation = rotation;
            }
            bool partsMoved = false;
            for (size_t i = 0; i < unit.children.size(); ++i) {
                const btTransform pose = ChildPose(unit, *unit.children[i]);
                if (!SamePose(pose, unit.childPoses[i])) {
                    // The false puts off recomputing the compound's bounds, so that is done once
                    // after the loop however many parts moved.
                    unit.compound->updateChildTransform(int(i), pose, false);
                    unit.childPoses[i] = pose;
                    partsMoved = true;
                }
            }
            if (partsMoved) {
                unit.compound->recalculateLocalAabb();
                body->activate(true);
            }
            // Bounds of inactive objects are not refreshed by the step, and after SyncTransforms
            // no step follows at all, so queries would look in the old place without this.
            if (moved || partsMoved)
                world.updateSingleAabb(body);
        } else if (moved) {
            const Collider& c = *unit.single;
            const btTransform pose = ToBt(t.TransformPoint(c.ShapeOrigin()), rotation);
            unit.object->setWorldTransform(pose);
            unit.object->setInterpolationWorldTransform(pose);
            world.updateSingleAabb(unit.object.get());
            unit.lastPosition = position;
            unit.lastRotation = rotation;
        }
    }
}

void PhysicsWorld::Impl::PushPoses()
{
    // Kinematic bodies are led by their Transform, so writing back would reverse the flow.
    // Inactive bodies have not moved and keep the pose they have.
    for (auto& owned : units) {
        PhysicsUnit& unit = *owned;
        btRigidBody* body = unit.Body();
        if (!unit.inWorld || !body || unit.rigidbody->IsKinematic() || !body->isActive())
            continue;
        const btTransform& pose = body->getWorldTransform();
        const glm::quat rotation = glm::normalize(ToGlm(pose.getRotation()));
        Transform& t = unit.rigidbody->GetTransform();
        t.SetRotation(rotation);
        t.SetPosition(ToGlm(pose.getOrigin()) - rotation * unit.centerOfMass);
        // Read back rather than copied from the values just set, as the Transform may return
        // slightly different numbers. Any difference would look like a move by code in the next
        // PullPoses.
        unit.lastPosition = t.Position();
        unit.lastRotation = t.Rotation();
    }
}

}  // namespace mg

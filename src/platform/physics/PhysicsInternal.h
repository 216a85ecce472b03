#pragma once
// The Bullet side of the physics service, shared by the physics sources only (never include it from
// outside this folder: it pulls in Bullet).
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace mg {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const glm::vec3& position, const glm::quat& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}

// One Bullet object: a Rigidbody with the compound of its colliders, or one collider on its own (a
// static collider, a trigger, a concave shape).
struct PhysicsUnit {
    uint32_t id = 0;
    Rigidbody* rigidbody = nullptr;       // body units
    Collider* single = nullptr;           // single-collider units
    Rigidbody* attached = nullptr;        // for single units: the Rigidbody above, when any
    std::vector<Collider*> members;       // body units: colliders gathered into the compound
    std::vector<Collider*> children;      // body units: compound child i is children[i]
    std::vector<btTransform> childPoses;  // last child transforms given to the compound
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> object;
    glm::vec3 centerOfMass{0.0f};  // body units: the body frame's origin in the object's unscaled frame
    glm::vec3 lastPosition{0.0f};  // object pose last written or read
    glm::quat lastRotation{1, 0, 0, 0};
    int layer = 0;
    bool dirty = true;
    bool inWorld = false;

    GameObject& Object() const { return rigidbody ? rigidbody->Owner() : single->Owner(); }
    // The object of the body this unit belongs to: the Rigidbody's object, or the collider's own.
    GameObject& BodyObject() const
    {
        if (rigidbody)
            return rigidbody->Owner();
        return attached ? attached->Owner() : single->Owner();
    }
    Rigidbody* BodyRigidbody() const { return rigidbody ? rigidbody : attached; }
    btRigidBody* Body() const { return rigidbody ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    bool IsDynamic() const { return rigidbody && !rigidbody->IsKinematic(); }
    bool IsTrigger() const { return single && single->IsTrigger(); }
    bool IsEmpty() const { return rigidbody ? children.empty() : !object || !object->getCollisionShape(); }
    // The collider behind a hit: the compound child, or the single collider.
    Collider* ColliderAt(int childIndex) const
    {
        if (single)
            return single;
        return childIndex >= 0 && size_t(childIndex) < children.size() ? children[size_t(childIndex)] : nullptr;
    }
};

// Broadphase rule: which pairs of Bullet objects may touch at all.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(PhysicsWorld::Impl& impl) : m_Impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    PhysicsWorld::Impl& m_Impl;
};

// The deepest contact between two units after a step; side A has the lower id.
struct TouchingPair {
    PhysicsUnit* a = nullptr;
    PhysicsUnit* b = nullptr;
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normalTowardA{0, 0, 0};
    float distance = 0;
    float impulse = 0;
    bool trigger = false;
};

struct ContactState {
    Ref<Collider> colliderA, colliderB;  // the colliders of the deepest contact, side A has the lower id
    uint32_t unitA = 0, unitB = 0;
    bool trigger = false;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    // Structure: who belongs to which Bullet object, rebuilt lazily.
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void MarkDirty(PhysicsUnit* unit);
    void Prepare(bool resolveOwners = false);
    void ResolveOwners();
    void Rebuild(PhysicsUnit& unit);
    void RebuildBody(PhysicsUnit& unit);
    std::unique_ptr<btCompoundShape> BuildCompound(PhysicsUnit& unit,
                                                   std::vector<std::unique_ptr<btCollisionShape>>& shapes);
    void RebuildSingle(PhysicsUnit& unit);
    void AddToWorld(PhysicsUnit& unit);
    void RemoveFromWorld(PhysicsUnit& unit);
    void DeleteUnit(PhysicsUnit* unit);
    PhysicsUnit* NewUnit();

    // Poses between objects and bodies.
    void PullPoses();
    void PushPoses();
    btTransform ChildPose(const PhysicsUnit& unit, const Collider& collider) const;

    // Contacts after a step, turned into messages.
    void DeliverContacts();
    void CollectContacts(std::unordered_map<uint64_t, TouchingPair>& found);
    void SendContact(const ContactState& state, bool enter, const TouchingPair& contact);

    bool ShouldPair(const PhysicsUnit& a, const PhysicsUnit& b) const;
    bool LayersCollide(int a, int b) const;
    // The query filter: the collider, its layer, triggers and the ignored body.
    bool Passes(const Collider& collider, const QueryFilter& filter) const;
    bool UnitPasses(const PhysicsUnit& unit, const QueryFilter& filter) const;
    RaycastHit MakeHit(const btCollisionObject* object, int childIndex, const btVector3& point, const btVector3& normal,
                       float distance) const;

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter pairFilter{*this};

    std::vector<Rigidbody*> rigidbodies;
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<PhysicsUnit>> units;
    std::unordered_map<uint32_t, PhysicsUnit*> unitsById;
    uint32_t nextId = 1;
    bool structureDirty = false;
    bool anyUnitDirty = false;
    uint32_t layerMatrix[32];
    std::unordered_map<uint64_t, ContactState> contacts;
    float lastStep = 1.0f / 60.0f;
};

// Shared by Rigidbody::AddExplosionForce and PhysicsWorld::AddExplosionForce.
bool ApplyExplosion(btRigidBody& body, float force, const glm::vec3& center, float radius, float upwardsModifier,
                    ForceMode mode);
void ApplyForce(btRigidBody& body, const btVector3& force, const btVector3* relativePoint, ForceMode mode);

}  // namespace mg

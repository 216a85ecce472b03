#pragma once
// A shape on a scene object. A collider without a Rigidbody of its own joins the nearest parent's
// Rigidbody as one part of its compound shape, so a hit on a turret part reports the part and the tank
// root. Without any Rigidbody above it the collider is static (it still follows its object when moved).
// Triggers and concave shapes (triangle meshes, terrain) never join a compound: they move with their
// object and report their body like the rest.
//
// Settings ("isTrigger", "center", "friction", "bounciness") come from templates; size changes are
// picked up before the next step or query.
#include "platform/engine/Component.h"

#include <glm/vec3.hpp>
#include <memory>

class btCollisionShape;

namespace mg {

class PhysicsWorld;
class Rigidbody;
struct PhysicsUnit;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return m_Trigger; }
    void SetTrigger(bool trigger);
    // Offset of the shape in the object's local space (scaled with the object).
    const glm::vec3& Center() const { return m_Center; }
    void SetCenter(const glm::vec3& center);
    float Friction() const { return m_Friction; }
    void SetFriction(float friction);
    float Bounciness() const { return m_Bounciness; }
    void SetBounciness(float bounciness);

    // The Rigidbody this collider moves with: its own object's or the nearest enabled one above it.
    Rigidbody* AttachedRigidbody() const;
    // The object of that Rigidbody, or this collider's own object when it has none.
    GameObject& BodyObject() const;
    // True while the physics world holds a shape for it.
    bool InWorld() const;

    // Concave shapes cannot be a part of a moving body's compound.
    virtual bool IsConvex() const { return true; }

    void Configure(const Properties& props) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The Bullet shape in the collider's own frame, sized for the object's world scale; null when the
    // collider has nothing to offer (an empty mesh).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    // Where the shape's origin sits in the object's local space (before scale). Most shapes sit at the
    // centre; a height field sits at the middle of its grid.
    virtual glm::vec3 ShapeOrigin() const { return m_Center; }
    // Size settings changed: the body is rebuilt before the next step or query.
    void MarkChanged();

private:
    friend class PhysicsWorld;
    friend struct PhysicsUnit;

    PhysicsWorld* m_Physics = nullptr;  // the world it joins when enabled
    PhysicsWorld* m_World = nullptr;    // the world holding it now
    PhysicsUnit* m_Unit = nullptr;
    int m_ChildIndex = -1;  // index in the body's compound, -1 when the collider has its own object
    bool m_Trigger = false;
    glm::vec3 m_Center{0.0f};
    float m_Friction = 0.6f;
    float m_Bounciness = 0.0f;
};

}  // namespace mg

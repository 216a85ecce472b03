#pragma once
// Plain values shared by the physics service and its components: query results, query filters, force
// modes, body constraints and the info that comes with collision and trigger messages.
#include <cstdint>
#include <glm/vec3.hpp>

namespace mg {

class Collider;
class GameObject;
class Rigidbody;

// Object layers 0..31; a mask has bit (1 << layer) set for every layer it lets through.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// Rays "without a length limit" stop here; no world of this game is anywhere near this size.
inline constexpr float kUnlimitedDistance = 100000.0f;

// What a query looks at. Implicit from a layer mask so Raycast(o, d, 50, mask) reads naturally.
struct QueryFilter {
    QueryFilter() = default;
    QueryFilter(uint32_t mask) : layerMask(mask) {}  // NOLINT: implicit on purpose

    uint32_t layerMask = kAllLayers;
    bool hitTriggers = false;
    // Colliders of this body (the object carrying the Rigidbody, or a static collider's object) are
    // skipped: a vehicle looking for the ground under itself.
    const GameObject* ignoreBody = nullptr;
    // This one collider is skipped too: the ground a vehicle's hull slides over.
    const Collider* ignoreCollider = nullptr;
};

// One hit of a ray or sweep. The pointers stay valid until the end of the frame (destruction is
// deferred), so results are used at once or kept as Refs.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* object = nullptr;  // the collider's own object (a turret part)
    GameObject* body = nullptr;    // the object of the body it belongs to (the tank root)
    Rigidbody* rigidbody = nullptr;
};

struct GroundHit {
    float height = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    Collider* collider = nullptr;
};

enum class ForceMode {
    Force,           // newtons, over the next step
    Acceleration,    // metres per second squared, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// Axes of a body that the solver may not move (world axes).
enum RigidbodyConstraints : uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Sent with "OnCollisionEnter"/"OnCollisionExit" and "OnTriggerEnter"/"OnTriggerExit" to the objects of
// both sides (the collider's object and, when different, its body's object). Read it with
// std::any_cast<const CollisionInfo&>(arg). The other side's pointers are null in an exit caused by its
// removal.
struct CollisionInfo {
    Collider* collider = nullptr;       // this side's collider
    Collider* otherCollider = nullptr;  // the collider touched
    GameObject* other = nullptr;        // the other collider's object
    GameObject* otherBody = nullptr;    // the other side's body object
    glm::vec3 point{0.0f};              // deepest contact point (world)
    glm::vec3 normal{0.0f};             // points from the other side toward this one
    glm::vec3 relativeVelocity{0.0f};   // this side's velocity minus the other's, at the contact
    float impulse = 0;                  // solver impulse of the deepest contact
};

}  // namespace mg

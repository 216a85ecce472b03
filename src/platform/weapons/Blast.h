#pragma once
// An explosive shot's blast: damage to everything in reach and a push for the bodies there.
//
// Damage goes once per body (a tank is hit through its root, whatever number of hit zones the sphere
// touches), never to the shooter's own root nor to the body the shell struck, which had its direct
// hit. The push is PhysicsWorld::AddExplosionForce on every dynamic body in reach; a body that is
// kinematic while it drives turns dynamic first through its BlastReceiver, so it flies too.
#include "platform/weapons/DamagePart.h"

#include <glm/vec3.hpp>

namespace mg {

class PhysicsWorld;

// Implemented by a component that must change before a blast pushes its body (a driven vehicle
// turns dynamic). Called on the body's object, once per blast in reach, before the push.
class BlastReceiver {
public:
    virtual ~BlastReceiver() = default;
    virtual void OnBlast(const glm::vec3& center, float radius, float force) = 0;
};

struct BlastResult {
    int damaged = 0;  // bodies that were sent the blast's hit
    int pushed = 0;   // dynamic bodies the push reached
};

BlastResult Explode(PhysicsWorld& physics, const DamageInfo& info, const glm::vec3& center,
                    const GameObject* struckBody = nullptr);

}  // namespace mg

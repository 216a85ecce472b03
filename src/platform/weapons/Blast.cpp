/*
 * Turns one explosion into damage messages and then a physical push. The colliders in reach are
 * first reduced to their bodies, each body that is not excluded gets a hit, and receivers are told
 * before the impulse is applied. Because a hit may end objects, both loops go through Refs and
 * check each body again.
 */
#include "platform/weapons/Blast.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

namespace mg {

BlastResult Explode(PhysicsWorld& physics, const DamageInfo& info, const glm::vec3& center,
                    const GameObject* struckBody)
{
    BlastResult result;
    if (info.blastRadius <= 0)
        return result;
    // Bodies, each once, in the order the query met them.
    std::vector<GameObject*> bodies;
    for (Collider* collider : physics.OverlapSphere(center, info.blastRadius)) {
        GameObject* body = &collider->BodyObject();
        if (std::find(bodies.begin(), bodies.end(), body) == bodies.end())
            bodies.push_back(body);
    }
    const GameObject* shooter = info.owner.Get();
    std::vector<Ref<GameObject>> reached(bodies.begin(), bodies.end());  // a hit may end what it reaches
    for (const Ref<GameObject>& ref : reached) {
        GameObject* body = ref.Get();
        // These exclusions cover damage only; the receivers and the push below do not apply them.
        if (!body || body->IsDestroyed() || body == shooter || body == struckBody || info.Ignores(body->Tag()))
            continue;
        // The full damage goes out whatever the distance from the centre, and the normal is simply
        // up because no surface was struck.
        DeliverHit(info, Hit{HitKind::Blast, body, body, info.owner.Get(), info.damage, info.explosive, center,
                             glm::vec3(0, 1, 0)});
        ++result.damaged;
    }
    // A blast without force still deals its damage, while one without a radius does neither.
    if (info.blastForce <= 0)
        return result;
    for (const Ref<GameObject>& ref : reached)
        if (GameObject* body = ref.Get(); body && !body->IsDestroyed() && body->GetComponent<Rigidbody>())
            if (BlastReceiver* receiver = body->GetComponent<BlastReceiver>())
                receiver->OnBlast(center, info.blastRadius, info.blastForce);
    result.pushed =
        physics.AddExplosionForce(info.blastForce, center, info.blastRadius, info.blastUpwards, ForceMode::Impulse);
    return result;
}

}  // namespace mg

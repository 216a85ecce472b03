/*
 * Takes a shot's damage data from its settings to the message an object receives. Touch filters a
 * contact through Accepts, disarms the part, sends the direct hit and, for an explosive part,
 * calls Explode, which sends its own hits through the same DeliverHit.
 */
#include "platform/weapons/DamagePart.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/Blast.h"

#include <algorithm>

namespace mg {

bool DamageInfo::Ignores(const std::string& tag) const
{
    return std::find(ignoreTags.begin(), ignoreTags.end(), tag) != ignoreTags.end();
}

void DeliverHit(const DamageInfo& info, const Hit& hit)
{
    if (!hit.object)
        return;
    if (!info.makeMessage) {
        hit.object->SendMessage(info.message, hit);
        return;
    }
    const std::any arg = info.makeMessage(hit);
    if (arg.has_value())
        hit.object->SendMessage(info.message, arg);
}

// Each present value serves as the fallback, so a missing key changes nothing. The tag lists are
// replaced whole, not merged.
void ConfigureDamage(const Properties& props, DamageInfo& info)
{
    info.damage = props.Int("damage", info.damage);
    info.explosive = props.Bool("explosive", info.explosive);
    if (props.Has("targetTags"))
        info.targetTags = props.Strings("targetTags");
    if (props.Has("ignoreTags"))
        info.ignoreTags = props.Strings("ignoreTags");
    info.message = props.String("message", info.message);
    info.blastRadius = props.Float("blastRadius", info.blastRadius);
    info.blastForce = props.Float("blastForce", info.blastForce);
    info.blastUpwards = props.Float("blastUpwards", info.blastUpwards);
}

void DamagePart::Configure(const Properties& props) { ConfigureDamage(props, m_Info); }

void DamagePart::Awake() { m_Physics = Require<PhysicsWorld>(); }

bool DamagePart::Accepts(const GameObject& touched, const GameObject* body) const
{
    if (!m_Info.active || m_Info.Ignores(touched.Tag()) || (body && m_Info.Ignores(body->Tag())))
        return false;
    // Only the touched object's own tag is compared here, not its body's.
    return touched.Tag() != Owner().Tag();
}

bool DamagePart::Touch(const RaycastHit& hit)
{
    if (!hit.object || !Accepts(*hit.object, hit.body))
        return false;
    // Cleared before any message goes out, so a further touch raised while the hit is handled is
    // refused by Accepts.
    m_Info.active = false;
    // The message may end the target or this shell; nothing below reads them after it.
    const Hit direct{HitKind::Direct, hit.object,       hit.body,  m_Info.owner.Get(),
                     m_Info.damage,   m_Info.explosive, hit.point, hit.normal};
    // An object without a body stands for itself, so the blast skips it as well.
    const GameObject* struck = hit.body ? hit.body : hit.object;
    DeliverHit(m_Info, direct);
    // Without a physics world the direct hit has still gone out and only the blast is dropped.
    if (m_Info.explosive && m_Physics)
        Explode(*m_Physics, m_Info, hit.point, struck);
    return true;
}

}  // namespace mg

/*
 * Turns "ApplyDamage" messages sent to its own object into a scaled loss of HP on the tank found
 * under the same root, and calls that tank's Fall when nothing is left.
 */
#include "battle/HitMultiplier.h"

#include "battle/Tank.h"
#include "battle/TankPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"

void HitMultiplier::Configure(const mg::Properties& props)
{
    DamageMultiplier = props.Float("damageMultiplier", DamageMultiplier);
    if (DamageMultiplier <= 0)
        props.Error("'damageMultiplier' must be above 0");
}

void HitMultiplier::Awake()
{
    mg::GameObject& root = GetTransform().Root().Owner();
    tank = root.GetComponentInChildren<Tank>(true);
    if (const TankPlayer* player = root.GetComponent<TankPlayer>())
        m_bIsMine = player->IsMine;
    OnMessage("ApplyDamage", [this](const std::any& arg) {
        if (const auto* pack = std::any_cast<DamagePack>(&arg))
            ApplyDamage(*pack);
    });
}

void HitMultiplier::ApplyDamage(const DamagePack& damage)
{
    // A tank already down takes no more, so Fall is not run again by late hits.
    if (!tank || tank->IsDead() || tank->HP < 0)
        return;
    tank->LatestHit = damage.Owner;
    // The fraction is dropped: 5 damage at 1.5 costs 7.
    tank->HP -= static_cast<int>(static_cast<float>(damage.Damage) * DamageMultiplier);
    if (tank->HP <= 0)
        tank->Fall(m_bIsMine);
}

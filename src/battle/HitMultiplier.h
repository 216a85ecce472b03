#pragma once
// A weak spot of a tank: a child collider whose hits cost the tank `DamageMultiplier` times the
// weapon's damage. Weapons send "ApplyDamage" to the object owning the collider they strike, so a hit
// here reaches this component and not the tank's own handler; it shows no bar and scores no hit, but a
// fatal one runs the tank's death rule. Settings: "damageMultiplier" (2, above 0).
#include "battle/Damageable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Tank;

class HitMultiplier : public mg::Component {
public:
    void Configure(const mg::Properties& props) override;
    void Awake() override;

    void ApplyDamage(const DamagePack& damage);

    float DamageMultiplier = 2;
    mg::Ref<Tank> tank;
    bool m_bIsMine = false;
};

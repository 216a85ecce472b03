#include "battle/TankAI.h"

#include "battle/Tank.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"

void TankAI::Configure(const mg::Properties& props)
{
    PatrolDurationMax = props.Int("patrolDurationMax", PatrolDurationMax);
    PatrolDistance = props.Int("patrolDistance", PatrolDistance);
    StopDistance = props.Float("stopDistance", StopDistance);
    FiringDurationMax = props.Float("firingDurationMax", FiringDurationMax);
    FiringDelay = props.Float("firingDelay", FiringDelay);
    FireDistance = props.Float("fireDistance", FireDistance);
    FiringSpread = props.Int("firingSpread", FiringSpread);
    SwitchWeaponChance = props.Float("switchWeaponChance", SwitchWeaponChance);
    Navigator = props.String("navigator", Navigator);
    if (props.Has("targetTag"))
        TargetTag = props.Strings("targetTag");
    if (PatrolDurationMax < 0 || PatrolDistance < 0 || StopDistance < 0 || FiringDurationMax < 0 || FiringDelay < 0 ||
        FireDistance < 0 || FiringSpread < 0)
        props.Error("durations, distances and the spread cannot be negative");
}

void TankAI::Awake()
{
    m_Time = &mg::Registry::Current().Get<mg::Time>();
    m_Random = &mg::Registry::Current().Get<mg::Random>();
    m_Physics = Require<mg::PhysicsWorld>();
    tank = Owner().GetComponent<Tank>();
}

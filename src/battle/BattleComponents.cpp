#include "battle/BattleComponents.h"

#include "battle/Damageable.h"
#include "battle/GameManager.h"
#include "battle/HitMultiplier.h"
#include "battle/LifeTime.h"
#include "battle/SpawnViewpoint.h"
#include "battle/Spawner.h"
#include "battle/Tank.h"
#include "battle/TankHUD.h"
#include "battle/TankDrive.h"
#include "battle/TankIsDead.h"
#include "battle/TankPlayer.h"
#include "battle/TankTrackAnimation.h"
#include "platform/engine/Templates.h"

void RegisterBattleComponents(mg::ComponentTypes& types)
{
    types.Register<GameManager>("GameManager");
    types.Register<HitMultiplier>("HitMultiplier");
    types.Register<LifeTime>("LifeTime");
    types.Register<ObjectSpawner>("ObjectSpawner");
    types.Register<SpawnViewpoint>("SpawnViewpoint");
    types.Register<Spawner>("Spawner");
    types.Register<Tank>("Tank");
    types.Register<TankDrive>("TankDrive");
    types.Register<TankHUD>("TankHUD");
    types.Register<TankIsDead>("TankIsDead");
    types.Register<TankPlayer>("TankPlayer");
    types.Register<TankTrackAnimation>("TankTrackAnimation");
    types.Register<Warfactory>("Warfactory");
}

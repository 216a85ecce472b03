#include "battle/BattleComponents.h"

#include "battle/Crosshair.h"
#include "battle/Damageable.h"
#include "battle/HitMultiplier.h"
#include "battle/LifeTime.h"
#include "battle/SpawnViewpoint.h"
#include "battle/Tank.h"
#include "battle/TankAI.h"
#include "battle/TankDrive.h"
#include "battle/TankIsDead.h"
#include "battle/TankLauncher.h"
#include "battle/TankPlayer.h"
#include "battle/TankTrackAnimation.h"
#include "platform/engine/Templates.h"

void RegisterBattleComponents(mg::ComponentTypes& types)
{
    types.Register<Crosshair>("Crosshair");
    types.Register<HitMultiplier>("HitMultiplier");
    types.Register<LifeTime>("LifeTime");
    types.Register<SpawnViewpoint>("SpawnViewpoint");
    types.Register<Tank>("Tank");
    types.Register<TankAI>("TankAI");
    types.Register<TankDrive>("TankDrive");
    types.Register<TankIsDead>("TankIsDead");
    types.Register<TankLauncher>("TankLauncher");
    types.Register<TankPlayer>("TankPlayer");
    types.Register<TankTrackAnimation>("TankTrackAnimation");
    types.Register<Warfactory>("Warfactory");
}

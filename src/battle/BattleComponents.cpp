/*
 * Binds name strings to the battle's C++ component classes, so that data holding only a name can
 * get the matching component. The one function fills the table its caller passes in and keeps no
 * state of its own, so it has to run before anything looks these names up.
 */
#include "battle/BattleComponents.h"

#include "battle/CameraEffects.h"
#include "battle/Crosshair.h"
#include "battle/Damageable.h"
#include "battle/GameManager.h"
#include "battle/HitMultiplier.h"
#include "battle/LifeTime.h"
#include "battle/Spawner.h"
#include "battle/Tank.h"
#include "battle/TankAI.h"
#include "battle/TankCamera.h"
#include "battle/TankController.h"
#include "battle/TankDrive.h"
#include "battle/TankHUD.h"
#include "battle/TankIsDead.h"
#include "battle/TankLauncher.h"
#include "battle/TankPlayer.h"
#include "battle/TankTrackAnimation.h"
#include "platform/engine/Templates.h"

// Each string is a lookup key in its own right: when a class is renamed its string must stay, or
// data written with the old name no longer finds it.
void RegisterBattleComponents(mg::ComponentTypes& types)
{
    types.Register<CameraShake>("CameraShake");
    types.Register<Crosshair>("Crosshair");
    types.Register<GameManager>("GameManager");
    types.Register<HitMultiplier>("HitMultiplier");
    types.Register<LifeTime>("LifeTime");
    types.Register<ObjectSpawner>("ObjectSpawner");
    types.Register<Spawner>("Spawner");
    types.Register<Tank>("Tank");
    types.Register<TankAI>("TankAI");
    types.Register<TankCamera>("TankCamera");
    types.Register<TankCameraEffect>("TankCameraEffect");
    types.Register<TankCameraFPS>("TankCameraFPS");
    types.Register<TankController>("TankController");
    types.Register<TankDrive>("TankDrive");
    types.Register<TankHUD>("TankHUD");
    types.Register<TankIsDead>("TankIsDead");
    types.Register<TankLauncher>("TankLauncher");
    types.Register<TankPlayer>("TankPlayer");
    types.Register<TankTrackAnimation>("TankTrackAnimation");
    types.Register<Warfactory>("Warfactory");
}

#pragma once
// Makes the battle's components available to templates and layouts: the tank actor and its parts
// ("Tank", "TankAI", "TankDrive", "TankTrackAnimation", "TankPlayer", "TankIsDead", "HitMultiplier"), the
// structure "Warfactory", "LifeTime", the camera rig's "TankController" and "TankCamera", the view's
// shake ("TankCameraEffect", "TankCameraFPS" on a tank's sight, "CameraShake" on an effect), the
// battle's "GameManager" and its interface "TankHUD".
namespace mg {
class ComponentTypes;
}

void RegisterBattleComponents(mg::ComponentTypes& types);

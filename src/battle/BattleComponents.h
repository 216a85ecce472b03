#pragma once
// Makes the battle's components available to templates and layouts: the tank actor and its parts
// ("Tank", "TankAI", "TankDrive", "TankTrackAnimation", "TankPlayer", "TankIsDead", "HitMultiplier"), the
// structure "Warfactory", "LifeTime" and the battle camera's "SpawnViewpoint".
namespace mg {
class ComponentTypes;
}

void RegisterBattleComponents(mg::ComponentTypes& types);

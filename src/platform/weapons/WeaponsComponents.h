#pragma once
// Makes "Weapons", "Launcher", "Projectile", "DamagePart" and "PooledEffect" available to templates.
namespace mg {

class ComponentTypes;

void RegisterWeaponsComponents(ComponentTypes& types);

}  // namespace mg

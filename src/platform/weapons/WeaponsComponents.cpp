/*
 * Binds each weapons component class to a name in the registry passed in, so changing a string
 * here changes the name that the class is registered under.
 */
#include "platform/weapons/WeaponsComponents.h"

#include "platform/engine/Templates.h"
#include "platform/weapons/DamagePart.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/PooledEffect.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/Weapons.h"

namespace mg {

void RegisterWeaponsComponents(ComponentTypes& types)
{
    types.Register<Weapons>("Weapons");
    types.Register<Launcher>("Launcher");
    types.Register<Projectile>("Projectile");
    types.Register<DamagePart>("DamagePart");
    types.Register<PooledEffect>("PooledEffect");
}

}  // namespace mg

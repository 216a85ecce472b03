/*
 * Binds the type names "TankProfile" and "WorldNavigation" to their classes, so that data can ask
 * for them by name.
 */
#include "battle/content/ContentComponents.h"

#include "platform/engine/Templates.h"
#include "battle/content/TankProfile.h"
#include "battle/content/WorldNavigation.h"

namespace mg::content {

void RegisterContentComponents(ComponentTypes& types)
{
    types.Register<TankProfile>("TankProfile");
    types.Register<WorldNavigation>("WorldNavigation");
}

}  // namespace mg::content

/*
 * Takes the enemy type from the template's properties, with the current value as fallback.
 */
#include "battle/content/TankProfile.h"

#include "platform/engine/Templates.h"

namespace mg::content {

void TankProfile::Configure(const Properties& props) { enemyType = props.Int("enemyType", enemyType); }

}  // namespace mg::content

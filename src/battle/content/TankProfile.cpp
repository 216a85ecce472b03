#include "battle/content/TankProfile.h"

#include "platform/engine/Templates.h"

namespace mg::content {

void TankProfile::Configure(const Properties& props)
{
    enemyType = props.Int("enemyType", enemyType);
    if (props.Has("targetTags"))
        targetTags = props.Strings("targetTags");
}

}  // namespace mg::content

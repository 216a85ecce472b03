/*
 * Reads a tank's profile from its template settings, with the present values as defaults, and
 * reports a tier outside 1 to 5.
 */
#include "battle/content/TankProfile.h"

#include "platform/engine/Templates.h"

namespace mg::content {

void TankProfile::Configure(const Properties& props)
{
    model = props.String("model", model);
    side = props.String("side", side);
    tier = props.Int("tier", tier);
    if (tier < 1 || tier > 5)
        props.Error("'tier' must be 1 to 5");
    enemyType = props.Int("enemyType", enemyType);
    // A given list replaces the present tags as a whole; without the key they stay.
    if (props.Has("targetTags"))
        targetTags = props.Strings("targetTags");
}

}  // namespace mg::content

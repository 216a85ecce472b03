/*
 * Reads a weak spot's settings, with the present values as defaults, and reports a multiplier of
 * zero or less as an error.
 */
#include "battle/content/HitZone.h"

#include "platform/engine/Templates.h"

namespace mg::content {

void HitZone::Configure(const Properties& props)
{
    damageMultiplier = props.Float("damageMultiplier", damageMultiplier);
    if (damageMultiplier <= 0)
        props.Error("'damageMultiplier' must be above 0");
    part = props.String("part", part);
}

}  // namespace mg::content

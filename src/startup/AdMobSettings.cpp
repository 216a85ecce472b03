/*
 * Resolves the settings on every call, so a set installed later takes over from the defaults from
 * then on.
 */
#include "startup/AdMobSettings.h"

#include "platform/engine/Registry.h"

const AdMobSettings& AdMobSettings::Current()
{
    if (const AdMobSettings* settings = mg::Registry::Current().Find<AdMobSettings>())
        return *settings;
    static const AdMobSettings defaults;
    return defaults;
}

/*
 * Overlays layout properties on the current ambient, fog and sky values. Each field passes its
 * present value as the fallback, so a key left out changes nothing.
 */
#include "platform/render/RenderEnvironment.h"

#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"

namespace mg {

void RenderEnvironment::Configure(const Properties& props)
{
    ambient = props.Vec3("ambient", ambient);
    if (props.Has("fog")) {
        const Properties f = props.Child("fog");
        // The mode is the exception: its fallback is "linear", not the current mode. A fog block
        // holding just "density" therefore switches fog to linear, even if it was off or
        // exponential before.
        const std::string mode = f.String("mode", "linear");
        if (mode == "off")
            fog.mode = FogMode::Off;
        else if (mode == "linear")
            fog.mode = FogMode::Linear;
        else if (mode == "exponential")
            fog.mode = FogMode::Exponential;
        else
            f.Error(Str("unknown fog mode \"", mode, "\" (off, linear or exponential)"));
        // These are read whatever the mode, so values the chosen mode may not need are still kept.
        fog.color = f.Vec3("color", fog.color);
        fog.start = f.Float("start", fog.start);
        fog.end = f.Float("end", fog.end);
        fog.density = f.Float("density", fog.density);
    }
    if (props.Has("sky")) {
        const Properties s = props.Child("sky");
        sky.enabled = s.Bool("enabled", sky.enabled);
        sky.zenith = s.Vec3("zenith", sky.zenith);
        sky.horizon = s.Vec3("horizon", sky.horizon);
        sky.ground = s.Vec3("ground", sky.ground);
        sky.sunSize = s.Float("sunSize", sky.sunSize);
        sky.sunIntensity = s.Float("sunIntensity", sky.sunIntensity);
    }
}

}  // namespace mg

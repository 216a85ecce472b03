/*
 * Reads the light's settings from properties and packs them, with the object's forward axis as
 * direction, into a plain DirectionalLight value.
 */
#include "platform/render/Light.h"

#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"

namespace mg {

void Light::Configure(const Properties& props)
{
    // Each field offers its current value as the fallback for a setting that is absent.
    color = props.Vec3("color", color);
    intensity = props.Float("intensity", intensity);
    shadows = props.Bool("shadows", shadows);
    shadowStrength = props.Float("shadowStrength", shadowStrength);
    shadowDistance = props.Float("shadowDistance", shadowDistance);
    shadowBias = props.Float("shadowBias", shadowBias);
}

DirectionalLight Light::ToDirectional() const
{
    DirectionalLight d;
    d.enabled = true;
    // Taken from the transform at the time of the call; a result kept from earlier does not follow
    // later turns of the object.
    d.direction = GetTransform().Forward();
    d.color = color;
    d.intensity = intensity;
    d.shadows = shadows;
    d.shadowStrength = shadowStrength;
    d.shadowDistance = shadowDistance;
    d.shadowBias = shadowBias;
    return d;
}

}  // namespace mg

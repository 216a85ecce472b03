#pragma once
// Ambient light, fog and sky of a scene; one per scene (the first active one counts). Layout
// settings: "ambient", "fog" {"mode": "off" | "linear" | "exponential", "color", "start", "end",
// "density"}, "sky" {"enabled", "zenith", "horizon", "ground", "sunSize", "sunIntensity"}.
#include "platform/engine/Component.h"
#include "platform/render/Environment.h"

namespace mg {

class RenderEnvironment : public Component {
public:
    void Configure(const Properties& props) override;

    glm::vec3 ambient{0.38f, 0.4f, 0.45f};
    Fog fog;
    Sky sky;
};

}  // namespace mg

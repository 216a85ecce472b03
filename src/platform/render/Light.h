#pragma once
// The scene's directional light (the sun): it shines along the object's forward axis. The first
// active one is used. Layout settings: "color", "intensity", "shadows", "shadowStrength",
// "shadowDistance", "shadowBias".
#include "platform/engine/Component.h"
#include "platform/render/Environment.h"

namespace mg {

class Light : public Component {
public:
    void Configure(const Properties& props) override;

    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.75f;
    float shadowDistance = 80.0f;
    float shadowBias = 0.0015f;

    DirectionalLight ToDirectional() const;
};

}  // namespace mg

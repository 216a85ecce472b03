#pragma once
// Scene-wide light: one directional light with shadows, ambient light, fog and the sky.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace mg {

struct DirectionalLight {
    bool enabled = true;
    glm::vec3 direction = glm::normalize(glm::vec3(0.4f, -1.0f, 0.3f));  // the way the light travels
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.75f;  // 0 no darkening, 1 black
    float shadowDistance = 80.0f;  // shadows are drawn this far from the camera
    float shadowBias = 0.0015f;
};

enum class FogMode { Off, Linear, Exponential };

struct Fog {
    FogMode mode = FogMode::Off;
    glm::vec3 color{0.62f, 0.7f, 0.78f};
    float start = 30.0f, end = 300.0f;  // linear
    float density = 0.01f;              // exponential (squared)
};

struct Sky {
    bool enabled = true;
    glm::vec3 zenith{0.22f, 0.42f, 0.75f};
    glm::vec3 horizon{0.66f, 0.76f, 0.86f};
    glm::vec3 ground{0.32f, 0.3f, 0.28f};
    float sunSize = 2.5f;  // degrees; 0 for no sun disc
    float sunIntensity = 2.0f;
};

struct Environment {
    glm::vec3 ambient{0.38f, 0.4f, 0.45f};
    DirectionalLight light;
    Fog fog;
    Sky sky;
};

}  // namespace mg

#pragma once
// How a surface looks: colour, an optional texture with scale and offset (the offset scrolls tank
// tracks), emission, and how it blends.
#include "platform/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace mg {

enum class BlendMode { Opaque, Transparent, Additive };

struct Material {
    glm::vec4 color{1.0f};
    TexturePtr texture;  // none: plain colour
    glm::vec2 textureScale{1.0f};
    glm::vec2 textureOffset{0.0f};
    glm::vec3 emission{0.0f};  // added after lighting; above 1 it blooms
    float specular = 0.15f;
    float shininess = 24.0f;
    bool lit = true;
    bool receiveShadows = true;
    bool doubleSided = false;
    BlendMode blend = BlendMode::Opaque;
};

}  // namespace mg

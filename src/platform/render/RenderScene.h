#pragma once
// What one frame draws in 3D, gathered fresh each frame: meshes with materials and matrices, the
// environment and the particle systems. Pointers must stay valid until the frame is rendered.
#include "platform/render/Environment.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Particles.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace mg {

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    uint32_t layer = 1;  // bit tested against a camera's culling mask
    bool castShadows = true;
};

struct RenderScene {
    Environment environment;
    std::vector<DrawItem> items;
    std::vector<const ParticleSystem*> particles;

    void Add(const Mesh& mesh, const Material& material, const glm::mat4& model, bool castShadows = true,
             uint32_t layer = 1)
    {
        items.push_back({&mesh, &material, model, layer, castShadows});
    }
    void Add(const ParticleSystem& system) { particles.push_back(&system); }
    void Clear()
    {
        items.clear();
        particles.clear();
    }
};

}  // namespace mg

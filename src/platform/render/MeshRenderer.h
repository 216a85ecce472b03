#pragma once
// Draws a mesh with its own material on the object's world transform. The material belongs to this
// renderer, so scrolling one tank's track texture moves no other tank's.
//
// Layout settings: "mesh" ("box" | "sphere" | "cylinder" | "plane") with "size" [x, y, z] (the
// shape's bounding size) or "meshFile" (a content mesh's resource path, see MeshLibrary.h), "color",
// "texture" (a picture's resource path), "textureScale", "textureOffset", "emission", "specular", "lit",
// "receiveShadows", "castShadows", "doubleSided", "blend" ("opaque" | "transparent" | "additive").
#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace mg {

class MeshRenderer : public Component {
public:
    void Configure(const Properties& props) override;

    const MeshPtr& GetMesh() const { return m_Mesh; }
    void SetMesh(MeshPtr mesh) { m_Mesh = std::move(mesh); }
    Material& GetMaterial() { return m_Material; }
    const Material& GetMaterial() const { return m_Material; }
    void SetMaterial(const Material& material) { m_Material = material; }

    // The main texture's offset (tank tracks scroll it).
    glm::vec2 TextureOffset() const { return m_Material.textureOffset; }
    void SetTextureOffset(glm::vec2 offset) { m_Material.textureOffset = offset; }

    bool castShadows = true;

private:
    MeshPtr m_Mesh;
    Material m_Material;
};

// The primitive named in a layout ("box", "sphere", "cylinder", "plane"), fitted to `size`; null for
// an unknown name.
MeshPtr MakePrimitive(std::string_view shape, const glm::vec3& size);

}  // namespace mg

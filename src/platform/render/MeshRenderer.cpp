/*
 * Sets up a drawable from layout settings: which mesh to draw and how its surface looks. Material
 * settings use the current value as the fallback, so an absent key changes nothing. Unknown shape
 * and blend names are reported through the properties object.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderAssets.h"

namespace mg {

// Each shape uses only the parts of `size` it needs. With (2, 3, 4) a box takes all three, a
// sphere has radius 1, a cylinder has radius 1 and height 3, and a plane is 2 by 4.
MeshPtr MakePrimitive(std::string_view shape, const glm::vec3& size)
{
    if (shape == "box")
        return std::make_shared<Mesh>(MakeBox(size));
    if (shape == "sphere")
        return std::make_shared<Mesh>(MakeSphere(size.x * 0.5f, 20, 14));
    if (shape == "cylinder")
        return std::make_shared<Mesh>(MakeCylinder(size.x * 0.5f, size.y, 20));
    if (shape == "plane")
        return std::make_shared<Mesh>(MakePlane(size.x, size.z, 1, 1));
    return nullptr;
}

void MeshRenderer::Configure(const Properties& props)
{
    if (props.Has("mesh")) {
        const std::string shape = props.String("mesh");
        m_Mesh = MakePrimitive(shape, props.Vec3("size", glm::vec3(1.0f)));
        if (!m_Mesh)
            props.Error(Str("unknown mesh \"", shape, "\" (box, sphere, cylinder or plane)"));
    }
    // Read after "mesh", so the file wins when both are given; a failed load then leaves no mesh,
    // not the primitive.
    if (props.Has("meshFile"))
        if (MeshLibrary* meshes = Require<MeshLibrary>())
            m_Mesh = meshes->Load(props.String("meshFile"));
    Material& m = m_Material;
    m.color = props.Vec4("color", m.color);
    m.textureScale = props.Vec2("textureScale", m.textureScale);
    m.textureOffset = props.Vec2("textureOffset", m.textureOffset);
    m.emission = props.Vec3("emission", m.emission);
    m.specular = props.Float("specular", m.specular);
    m.shininess = props.Float("shininess", m.shininess);
    m.lit = props.Bool("lit", m.lit);
    m.receiveShadows = props.Bool("receiveShadows", m.receiveShadows);
    m.doubleSided = props.Bool("doubleSided", m.doubleSided);
    castShadows = props.Bool("castShadows", castShadows);
    // An unknown mode keeps the earlier blend.
    if (props.Has("blend")) {
        const std::string blend = props.String("blend");
        if (blend == "opaque")
            m.blend = BlendMode::Opaque;
        else if (blend == "transparent")
            m.blend = BlendMode::Transparent;
        else if (blend == "additive")
            m.blend = BlendMode::Additive;
        else
            props.Error(Str("unknown blend \"", blend, "\" (opaque, transparent or additive)"));
    }
    // Without a RenderAssets to ask, the texture stays as it was.
    if (props.Has("texture"))
        if (RenderAssets* assets = Require<RenderAssets>())
            m.texture = assets->LoadTexture(props.String("texture"));
}

}  // namespace mg

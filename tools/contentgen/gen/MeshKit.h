#pragma once
// A small modelling kit for hard-surface content: bevelled boxes, chamfered prisms from a side
// profile, lofts of horizontal sections, cylinders and domes, written into one MeshData with vertex
// colours and texture coordinates. Everything is given in model space; a transform set on the kit
// moves what follows. Flat parts get one vertex per corner per face (hard edges catch the light);
// round parts share vertices with smooth normals.
//
// Colour and texture coordinates come from the current Surface. Livery surfaces (camouflage, accent,
// trim) are painted by the livery texture (see Livery.h): camouflage is projected along the face's
// main axis, accent and trim sample one flat swatch each. Plain surfaces take their colour from the
// vertex and sample the texture's white swatch, so one texture serves paint, rubber and steel alike.
#include "platform/render/Mesh.h"

#include <functional>
#include <optional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace mg::content {

enum class SurfaceKind { Camo, Accent, Trim, Plain };

struct Surface {
    SurfaceKind kind = SurfaceKind::Camo;
    glm::vec3 color{1.0f};  // Plain: the colour; others: a tint over the livery (1 = as painted)
    static Surface Camo(float tint = 1.0f) { return {SurfaceKind::Camo, glm::vec3(tint)}; }
    static Surface Accent() { return {SurfaceKind::Accent, glm::vec3(1.0f)}; }
    static Surface Trim() { return {SurfaceKind::Trim, glm::vec3(1.0f)}; }
    static Surface Plain(glm::vec3 color) { return {SurfaceKind::Plain, color}; }
};

// Where the livery texture keeps its parts (texture coordinates, v from the top).
struct LiveryUv {
    static constexpr float kCamoEnd = 0.75f;        // u in [0, 0.75): the camouflage
    static constexpr float kMetresPerCamo = 15.0f;  // model metres across the camouflage square
    static constexpr glm::vec2 kAccent{0.89f, 0.11f};
    static constexpr glm::vec2 kTrim{0.89f, 0.36f};
    static constexpr glm::vec2 kWhite{0.89f, 0.75f};
};

// One horizontal section of a loft: a convex outline in x, z at height y.
struct LoftSection {
    float y = 0;
    std::vector<glm::vec2> outline;  // (x, z), the same count in every section
};

class MeshKit {
public:
    using ShadeFn = std::function<glm::vec3(const glm::vec3& position, const glm::vec3& normal)>;

    void SetTransform(const glm::mat4& transform) { m_Transform = transform; }
    const glm::mat4& GetTransform() const { return m_Transform; }
    void SetSurface(const Surface& surface) { m_Surface = surface; }
    // A colour factor per vertex (baked ambient occlusion, dirt); evaluated in model space.
    void SetShade(ShadeFn shade) { m_Shade = std::move(shade); }

    // A flat convex polygon facing the side `outward` points to (model space, before the transform).
    void Polygon(const std::vector<glm::vec3>& points, const glm::vec3& outward);
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& outward)
    {
        Polygon({a, b, c, d}, outward);
    }
    // An axis-aligned box with every edge chamfered by `bevel`.
    void Box(const glm::vec3& center, const glm::vec3& size, float bevel = 0.0f);
    // A convex side outline (z, y) swept across x from x0 to x1, corners and caps chamfered by `bevel`.
    void Prism(const std::vector<glm::vec2>& profileZY, float x0, float x1, float bevel = 0.0f);
    // A solid through the sections (bottom to top), flat faced, with optional caps.
    void Loft(const std::vector<LoftSection>& sections, bool capBottom = true, bool capTop = true);
    // A round bar from a to b with radii ra, rb; smooth sides, flat caps.
    void Cylinder(const glm::vec3& a, const glm::vec3& b, float ra, float rb, int segments, bool capA = true,
                  bool capB = true);
    // A round bar with its rim edges chamfered (wheels, hubs).
    void BevelCylinder(const glm::vec3& a, const glm::vec3& b, float radius, float bevel, int segments);
    // The upper part of a sphere of `radius` centred at `center`, cut at height `cut` above the centre
    // (0 for a half sphere), with a flat base.
    void Dome(const glm::vec3& center, float radius, float cut, int segments, int rings);

    // Raw access for special shapes (track belts): vertices are already in model space.
    uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv, const glm::vec4& color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

    MeshData& Data() { return m_Mesh; }
    // Winds every triangle to face its normals and hands the mesh over.
    MeshData Take();

private:
    glm::vec3 Apply(const glm::vec3& p) const;
    glm::vec3 ApplyDir(const glm::vec3& n) const;
    glm::vec2 SurfaceUv(const glm::vec3& modelPos, const glm::vec3& modelNormal) const;
    glm::vec4 SurfaceColor(const glm::vec3& modelPos, const glm::vec3& modelNormal) const;
    uint32_t Emit(const glm::vec3& modelPos, const glm::vec3& modelNormal, const glm::vec3& uvNormal);

    MeshData m_Mesh;
    glm::mat4 m_Transform{1.0f};
    Surface m_Surface;
    ShadeFn m_Shade;
};

// Moves a finished model-space mesh into a part's own frame (its rest pose inverted).
MeshData ToPartSpace(const MeshData& mesh, const glm::mat4& partWorld);

// Where a ray first meets a mesh's surface, and that face's normal (facing the ray). Fittings are
// placed by it on walls that lean or curve, so they sit on the surface instead of beside it.
struct SurfaceHit {
    glm::vec3 point{0.0f}, normal{0.0f};
};
std::optional<SurfaceHit> CastRay(const MeshData& mesh, const glm::vec3& from, const glm::vec3& direction);

}  // namespace mg::content

#pragma once
// Triangle meshes. Coordinates are the engine's (+Y up, +Z forward, left-handed); a triangle faces
// the side from which its corners run clockwise, which is the side cross(b - a, c - a) points to.
#include "platform/render/GpuResource.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace mg {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position, or empty (computed on Mesh creation)
    std::vector<glm::vec2> uvs;      // one per position, or empty
    std::vector<glm::vec4> colors;   // one per position, or empty (white)
    std::vector<uint32_t> indices;   // three per triangle

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    // Appends `other` moved by `transform` (normals follow the rotation and scale).
    void Append(const MeshData& other, const glm::mat4& transform);
    void Append(const MeshData& other);
    // Smooth normals from the triangles, weighted by area.
    void ComputeNormals();
    // Every attribute present has one entry per position and every index is in range.
    bool Valid() const;
};

struct Bounds {
    glm::vec3 min{0.0f}, max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

// A run of a mesh's index list that lies in one square of the ground, with its own bounds.
struct MeshTile {
    uint32_t firstIndex = 0, indexCount = 0;
    Bounds bounds;
};

class Mesh : public GpuResource {
public:
    // Ground-sized meshes (wider than two tiles of kTileSize, with at least kTileMinTriangles) have
    // their triangles regrouped into tiles, so the renderer can cull the parts out of view.
    static constexpr float kTileSize = 32.0f;
    static constexpr size_t kTileMinTriangles = 2048;

    explicit Mesh(MeshData data);

    const MeshData& Data() const { return m_Data; }
    const Bounds& GetBounds() const { return m_Bounds; }
    // Empty for a mesh drawn whole.
    const std::vector<MeshTile>& Tiles() const { return m_Tiles; }
    void SetData(MeshData data);

private:
    void Prepare();
    void SplitIntoTiles();
    MeshData m_Data;
    Bounds m_Bounds;
    std::vector<MeshTile> m_Tiles;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace mg

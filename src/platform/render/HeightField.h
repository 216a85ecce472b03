#pragma once
// Terrain as a grid of heights. Sample() follows the same two triangles per cell as the mesh, so a
// tank standing on Sample() sits exactly on what is drawn.
#include "platform/render/Mesh.h"

#include <vector>

namespace mg {

class HeightField {
public:
    // columns x rows height samples, cellSize apart, starting at `origin` (the -X,-Z corner).
    HeightField(int columns, int rows, float cellSize, glm::vec3 origin = glm::vec3(0.0f));

    int Columns() const { return m_Columns; }
    int Rows() const { return m_Rows; }
    float CellSize() const { return m_CellSize; }
    const glm::vec3& Origin() const { return m_Origin; }
    float Width() const { return (m_Columns - 1) * m_CellSize; }
    float Depth() const { return (m_Rows - 1) * m_CellSize; }

    float At(int column, int row) const;  // clamped to the grid
    void Set(int column, int row, float height);
    std::vector<float>& Heights() { return m_Heights; }

    // World height at (x, z); outside the grid the edge is extended.
    float Sample(float x, float z) const;
    glm::vec3 NormalAt(float x, float z) const;

    // One vertex per sample; uv = world xz / uvTileSize.
    MeshData BuildMesh(float uvTileSize = 10.0f) const;

private:
    int m_Columns, m_Rows;
    float m_CellSize;
    glm::vec3 m_Origin;
    std::vector<float> m_Heights;
};

}  // namespace mg

#pragma once
// Ground as a grid of heights: `columns` x `rows` samples `cellSize` apart, row-major, sample (c, r) at
// local (c * cellSize, height, r * cellSize), so the object's origin is the grid's -X,-Z corner. Each
// cell splits along its (c, r)-(c + 1, r + 1) diagonal, the same two triangles the terrain mesh draws.
// From templates: "columns", "rows", "cellSize", "heights".
//
// HeightAt answers from the grid directly, without the physics world: the cheap ground query for
// vehicles standing on terrain.
#include "platform/physics/Collider.h"

#include <optional>
#include <vector>

namespace mg {

class TerrainCollider : public Collider {
public:
    // False (and nothing changes) when the grid is smaller than 2 x 2, the spacing is not positive or
    // the number of heights does not match.
    bool SetHeights(int columns, int rows, float cellSize, std::vector<float> heights);
    int Columns() const { return m_Columns; }
    int Rows() const { return m_Rows; }
    float CellSize() const { return m_CellSize; }
    const std::vector<float>& Heights() const { return m_Heights; }

    // World height and up-facing normal of the surface under world (x, z); none outside the grid.
    // Reads the object's current transform (any translation, rotation about Y and scale).
    std::optional<float> HeightAt(float x, float z) const;
    std::optional<glm::vec3> NormalAt(float x, float z) const;
    // Height in grid space at fractional sample coordinates (gx, gz), clamped to the grid.
    float SampleGrid(float gx, float gz) const;

    bool IsConvex() const override { return false; }
    void Configure(const Properties& props) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeOrigin() const override;

private:
    bool ToGrid(float x, float z, float& gx, float& gz) const;
    float At(int c, int r) const { return m_Heights[size_t(r) * size_t(m_Columns) + size_t(c)]; }

    int m_Columns = 0, m_Rows = 0;
    float m_CellSize = 1.0f;
    std::vector<float> m_Heights;
    float m_MinHeight = 0, m_MaxHeight = 0;
};

}  // namespace mg

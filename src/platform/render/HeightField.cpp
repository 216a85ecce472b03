/*
 * Holds heights on a regular grid, answers height and normal queries between the grid points and
 * turns the grid into a triangle mesh. Sample and BuildMesh split each cell along the same
 * diagonal, so a queried height lies on the drawn surface. Stored heights are relative to the
 * origin's y, which both of them add.
 */
#include "platform/render/HeightField.h"

#include "platform/render/MeshBuilder.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace mg {

// At least 2 by 2 points, so there is always one whole cell for Sample to read.
HeightField::HeightField(int columns, int rows, float cellSize, glm::vec3 origin)
    : m_Columns(std::max(2, columns)),
      m_Rows(std::max(2, rows)),
      m_CellSize(cellSize > 0 ? cellSize : 1.0f),
      m_Origin(origin),
      m_Heights(size_t(m_Columns) * m_Rows, 0.0f)
{
}

// Clamps to the grid, so edge heights continue outward, whereas Set ignores points outside.
float HeightField::At(int column, int row) const
{
    column = std::clamp(column, 0, m_Columns - 1);
    row = std::clamp(row, 0, m_Rows - 1);
    return m_Heights[size_t(row) * m_Columns + column];
}

void HeightField::Set(int column, int row, float height)
{
    if (column >= 0 && row >= 0 && column < m_Columns && row < m_Rows)
        m_Heights[size_t(row) * m_Columns + column] = height;
}

float HeightField::Sample(float x, float z) const
{
    const float gx = std::clamp((x - m_Origin.x) / m_CellSize, 0.0f, float(m_Columns - 1));
    const float gz = std::clamp((z - m_Origin.z) / m_CellSize, 0.0f, float(m_Rows - 1));
    // The far edge belongs to the last cell: with 5 columns, gx = 4 gives c = 3 and fx = 1.
    const int c = std::min(int(gx), m_Columns - 2), r = std::min(int(gz), m_Rows - 2);
    const float fx = gx - c, fz = gz - r;
    const float h00 = At(c, r), h10 = At(c + 1, r), h01 = At(c, r + 1), h11 = At(c + 1, r + 1);
    // The cell's diagonal runs from (c, r) to (c + 1, r + 1), as in BuildMesh.
    if (fx >= fz)
        return m_Origin.y + h00 + (h10 - h00) * fx + (h11 - h10) * fz;
    // On the diagonal, where fx equals fz, both formulas give h00 + (h11 - h00) * fx, so the
    // surface has no step.
    return m_Origin.y + h00 + (h11 - h01) * fx + (h01 - h00) * fz;
}

glm::vec3 HeightField::NormalAt(float x, float z) const
{
    const float e = m_CellSize * 0.5f;
    const float dx = Sample(x + e, z) - Sample(x - e, z);
    const float dz = Sample(x, z + e) - Sample(x, z - e);
    // The slope is taken over one cell width. The y part is always positive, so normalize never
    // gets a zero vector.
    return glm::normalize(glm::vec3(-dx, 2.0f * e, -dz));
}

MeshData HeightField::BuildMesh(float uvTileSize) const
{
    MeshData m;
    const float tile = uvTileSize > 0 ? uvTileSize : 1.0f;
    m.positions.reserve(m_Heights.size());
    for (int r = 0; r < m_Rows; ++r) {
        for (int c = 0; c < m_Columns; ++c) {
            const glm::vec3 p = m_Origin + glm::vec3(c * m_CellSize, At(c, r), r * m_CellSize);
            m.positions.push_back(p);
            // Taken from world position, so fields with the same tile size continue each other's
            // texture.
            m.uvs.emplace_back(p.x / tile, p.z / tile);
        }
    }
    // The last row and column start no cell: 3 by 3 points make 4 cells and 24 indices.
    for (int r = 0; r + 1 < m_Rows; ++r) {
        for (int c = 0; c + 1 < m_Columns; ++c) {
            const uint32_t i00 = r * m_Columns + c, i10 = i00 + 1, i01 = i00 + m_Columns, i11 = i01 + 1;
            // Faces up: cross(b - a, c - a) points to +Y for these corner orders.
            for (uint32_t i : {i00, i01, i11, i00, i11, i10})
                m.indices.push_back(i);
        }
    }
    m.ComputeNormals();
    return m;
}

}  // namespace mg

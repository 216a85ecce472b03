/*
 * Joins and checks raw triangle data, and prepares it for a Mesh with normals, bounds and, for
 * large ground, tiles. The constructor and SetData both go through Prepare, whose order matters:
 * validity comes first because tiling follows the indices unchecked, and bounds come before tiling
 * because it reads them. Tiling reorders only the index list, so vertices keep their numbers.
 */
#include "platform/render/Mesh.h"

#include "platform/engine/Log.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>

namespace mg {

void MeshData::Append(const MeshData& other) { Append(other, glm::mat4(1.0f)); }

void MeshData::Append(const MeshData& other, const glm::mat4& transform)
{
    const uint32_t base = static_cast<uint32_t>(positions.size());
    const size_t before = positions.size();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Attributes only one side has are filled with neutral values, so the result stays valid.
    auto pad = [&](auto& mine, const auto& theirs, auto neutral) {
        if (mine.empty() && theirs.empty())
            return;
        // Uses the count from before the append, because positions have already grown when pad
        // runs. With 3 old vertices lacking uvs and 4 new ones having them, three zero uvs go in
        // front of the four.
        mine.resize(before, neutral);
        if (theirs.empty())
            mine.resize(before + other.positions.size(), neutral);
        else
            mine.insert(mine.end(), theirs.begin(), theirs.end());
    };
    for (const auto& p : other.positions)
        positions.push_back(glm::vec3(transform * glm::vec4(p, 1.0f)));
    pad(normals, other.normals, glm::vec3(0, 1, 0));
    // Filled-in normals are meant to point up in the result, so only real ones are transformed.
    if (!other.normals.empty()) {
        for (size_t i = before; i < normals.size(); ++i)
            normals[i] = glm::normalize(normalMatrix * normals[i]);
    }
    pad(uvs, other.uvs, glm::vec2(0.0f));
    pad(colors, other.colors, glm::vec4(1.0f));
    // A mirroring transform would turn every triangle inside out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        // `base` shifts the indices past the vertices already here; in a mirrored mesh corners 0,
        // 1, 2 are added as 0, 2, 1.
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

void MeshData::ComputeNormals()
{
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size())
            continue;
        // Not normalised here: the cross product's length is twice the triangle's area, which is
        // what weights the sum.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        // Vertices used by no triangle, or only by flat ones, have no direction, so they get
        // straight up instead of a division by zero.
        const float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

bool MeshData::Valid() const
{
    const size_t n = positions.size();
    if ((!normals.empty() && normals.size() != n) || (!uvs.empty() && uvs.size() != n) ||
        (!colors.empty() && colors.size() != n) || indices.size() % 3 != 0)
        return false;
    return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

Mesh::Mesh(MeshData data) : m_Data(std::move(data)) { Prepare(); }

void Mesh::SetData(MeshData data)
{
    m_Data = std::move(data);
    Prepare();
    Touch();
}

void Mesh::Prepare()
{
    if (!m_Data.Valid()) {
        LogError("mesh: inconsistent data (", m_Data.positions.size(), " positions, ", m_Data.indices.size(),
                 " indices); drawing nothing");
        m_Data = MeshData{};
    }
    if (m_Data.normals.empty() && !m_Data.positions.empty())
        m_Data.ComputeNormals();
    // Cleared before the early return, so tiles of earlier data never outlive SetData.
    m_Tiles.clear();
    if (m_Data.positions.empty()) {
        m_Bounds = {};
        return;
    }
    m_Bounds.min = m_Bounds.max = m_Data.positions.front();
    for (const auto& p : m_Data.positions) {
        m_Bounds.min = glm::min(m_Bounds.min, p);
        m_Bounds.max = glm::max(m_Bounds.max, p);
    }
    SplitIntoTiles();
}

void Mesh::SplitIntoTiles()
{
    const glm::vec3 size = m_Bounds.max - m_Bounds.min;
    // Only x and z count: a tall, narrow mesh stays whole however many triangles it has.
    if (m_Data.TriangleCount() < kTileMinTriangles || std::max(size.x, size.z) <= 2.0f * kTileSize)
        return;
    // A ground of 100 by 70 gives ceil(3.125) = 4 columns and ceil(2.19) = 3 rows. The lower limit
    // of 1 covers a mesh with no extent along one axis.
    const int columns = std::max(1, int(std::ceil(size.x / kTileSize)));
    const int rows = std::max(1, int(std::ceil(size.z / kTileSize)));
    const auto& p = m_Data.positions;
    // Each triangle goes to the tile under its centre; the index list is regrouped tile by tile.
    std::vector<std::vector<uint32_t>> cells(size_t(columns) * size_t(rows));
    for (size_t t = 0; t + 2 < m_Data.indices.size(); t += 3) {
        const uint32_t a = m_Data.indices[t], b = m_Data.indices[t + 1], c = m_Data.indices[t + 2];
        const glm::vec3 centre = (p[a] + p[b] + p[c]) / 3.0f;
        // The clamp matters at the far edge: a width of 96 makes 3 columns, and a centre at 96
        // gives column 3, pulled back to 2.
        const int col = std::clamp(int((centre.x - m_Bounds.min.x) / kTileSize), 0, columns - 1);
        const int row = std::clamp(int((centre.z - m_Bounds.min.z) / kTileSize), 0, rows - 1);
        auto& cell = cells[size_t(row) * size_t(columns) + size_t(col)];
        cell.insert(cell.end(), {a, b, c});
    }
    m_Data.indices.clear();
    for (const auto& cell : cells) {
        if (cell.empty())
            continue;
        MeshTile tile;
        tile.firstIndex = uint32_t(m_Data.indices.size());
        tile.indexCount = uint32_t(cell.size());
        // Bounds come from the corners, not the tile's square, because a triangle filed by its
        // centre can reach into neighbouring squares.
        tile.bounds.min = tile.bounds.max = p[cell.front()];
        for (uint32_t i : cell) {
            tile.bounds.min = glm::min(tile.bounds.min, p[i]);
            tile.bounds.max = glm::max(tile.bounds.max, p[i]);
        }
        m_Data.indices.insert(m_Data.indices.end(), cell.begin(), cell.end());
        m_Tiles.push_back(tile);
    }
}

}  // namespace mg

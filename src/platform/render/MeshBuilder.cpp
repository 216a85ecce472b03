/*
 * Generates vertex and index data for simple shapes. The box is assembled from quads that are
 * already wound outward. The plane, the sphere and the cylinder's side share a grid indexer that
 * knows nothing about facing, so their builders finish with a pass that compares triangles with
 * the vertex normals and flips the wrong ones. That pass needs positions, normals and indices to
 * be filled in first.
 */
#include "platform/render/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <utility>

namespace mg {

namespace {

void AddQuad(MeshData& m, const glm::vec3& center, const glm::vec3& n, const glm::vec3& u, const glm::vec3& v)
{
    // With cross(u, v) == n the corners below run so that every triangle faces n.
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    // u and v are half extents: the first triangle's edges are 2u and 2u + 2v, whose cross product
    // is 4 * cross(u, v), along n.
    const glm::vec3 corners[4] = {center - u - v, center + u - v, center + u + v, center - u + v};
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.uvs.push_back(uv[i]);
    }
    // Both triangles share the diagonal from corner 0 to corner 2.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(base + i);
}

void AddGridIndices(MeshData& m, uint32_t base, int columns, int rows)
{
    // columns x rows cells over (columns + 1) x (rows + 1) vertices, row-major.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With 2 columns a row holds 3 vertices, so cell r = 1, c = 0 at base 0 has corners 3
            // and 4 in its own row and 6 and 7 in the next.
            const uint32_t i00 = base + r * (columns + 1) + c, i10 = i00 + 1;
            const uint32_t i01 = i00 + columns + 1, i11 = i01 + 1;
            for (uint32_t i : {i00, i10, i11, i00, i11, i01})
                m.indices.push_back(i);
        }
    }
}

}  // namespace

void OrientTrianglesToNormals(MeshData& m)
{
    // Without one normal per vertex there is nothing to compare against, so the mesh stays as it
    // is.
    if (m.normals.size() != m.positions.size())
        return;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // The sum of the three normals stands for the triangle's outward side. A triangle with no
        // area, as at a sphere's pole, gives about zero here, and its winding does not matter.
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

MeshData MakeBox(const glm::vec3& size)
{
    MeshData m;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[a] * sign;
            const glm::vec3 u = axes[(a + 1) % 3];
            // Taking v from n and u keeps cross(u, v) == n for both signs; a fixed third axis
            // would turn the negative faces inside out.
            const glm::vec3 v = glm::cross(n, u);
            AddQuad(m, n * h, n, u * h, v * h);
        }
    }
    return m;
}

MeshData MakePlane(float width, float depth, int cellsX, int cellsZ)
{
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    MeshData m;
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            // The loops run to cellsX and cellsZ inclusive, so s and t reach exactly 1 at the far
            // edges.
            const float s = float(x) / cellsX, t = float(z) / cellsZ;
            m.positions.emplace_back((s - 0.5f) * width, 0.0f, (t - 0.5f) * depth);
            m.normals.emplace_back(0, 1, 0);
            m.uvs.emplace_back(s, t);
        }
    }
    AddGridIndices(m, 0, cellsX, cellsZ);
    // For positive sizes the grid's winding faces -Y here, so this call flips the triangles to
    // match the +Y normals.
    OrientTrianglesToNormals(m);
    return m;
}

MeshData MakeSphere(float radius, int segments, int rings)
{
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        const float phi = glm::pi<float>() * float(r) / rings;  // 0 at the top
        // The last column repeats the first one's position with u = 1 instead of 0; sharing those
        // vertices would squeeze the whole texture backwards into the last strip.
        for (int s = 0; s <= segments; ++s) {
            const float theta = glm::two_pi<float>() * float(s) / segments;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            m.positions.push_back(n * radius);
            m.normals.push_back(n);
            m.uvs.emplace_back(float(s) / segments, float(r) / rings);
        }
    }
    AddGridIndices(m, 0, segments, rings);
    OrientTrianglesToNormals(m);
    return m;
}

MeshData MakeCylinder(float radius, float height, int segments)
{
    segments = std::max(3, segments);
    MeshData m;
    const float h = height * 0.5f;
    for (int row = 0; row <= 1; ++row) {
        for (int s = 0; s <= segments; ++s) {
            const float theta = glm::two_pi<float>() * float(s) / segments;
            const glm::vec3 n(std::cos(theta), 0, std::sin(theta));
            m.positions.push_back(n * radius + glm::vec3(0, row ? h : -h, 0));
            m.normals.push_back(n);
            m.uvs.emplace_back(float(s) / segments, row ? 0.0f : 1.0f);
        }
    }
    AddGridIndices(m, 0, segments, 1);
    for (float sign : {1.0f, -1.0f}) {
        // Caps get their own rim vertices because their normals point along Y while the side's
        // point outward.
        const uint32_t center = static_cast<uint32_t>(m.positions.size());
        m.positions.emplace_back(0, sign * h, 0);
        m.normals.emplace_back(0, sign, 0);
        m.uvs.emplace_back(0.5f, 0.5f);
        for (int s = 0; s <= segments; ++s) {
            const float theta = glm::two_pi<float>() * float(s) / segments;
            m.positions.emplace_back(std::cos(theta) * radius, sign * h, std::sin(theta) * radius);
            m.normals.emplace_back(0, sign, 0);
            m.uvs.emplace_back(0.5f + 0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta));
        }
        // The last step uses center + 1 + segments, the repeated rim vertex that closes the
        // circle. Both caps use the same fan order, so one of them is inside out until the
        // orienting pass below.
        for (int s = 0; s < segments; ++s) {
            m.indices.push_back(center);
            m.indices.push_back(center + 1 + s);
            m.indices.push_back(center + 2 + s);
        }
    }
    OrientTrianglesToNormals(m);
    return m;
}

}  // namespace mg

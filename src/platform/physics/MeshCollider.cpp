/*
 * Builds Bullet shapes from a stored triangle list: a convex hull of the points, or a triangle
 * mesh with a bounding volume tree. SetMesh is the gate for all geometry, including what Configure
 * reads from templates, so CreateShape can rely on valid indices and finite positions. The scale
 * is baked into each shape's own copy of the points.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/engine/Templates.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace mg {

namespace {

// Bullet reads triangles straight from caller-owned arrays: the shape keeps them.
struct TriangleData {
    // Stored as btScalar because Bullet may be built with single or double precision.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    // Points into the two vectors, so they must not be resized once this is made.
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

class OwnedTriangleMesh : public btBvhTriangleMeshShape {
public:
    // The base is built first and reads the data before it is moved into m_Data. Moving the
    // pointer leaves the arrays where they are.
    explicit OwnedTriangleMesh(std::unique_ptr<TriangleData> data)
        : btBvhTriangleMeshShape(data->array.get(), true, true), m_Data(std::move(data))
    {
    }

private:
    std::unique_ptr<TriangleData> m_Data;
};

}  // namespace

bool MeshCollider::SetMesh(std::vector<glm::vec3> positions, std::vector<uint32_t> indices)
{
    if (indices.size() % 3 != 0)
        return false;
    // Everything is checked before anything is stored. With 4 positions, index 4 is refused.
    for (uint32_t i : indices)
        if (i >= positions.size())
            return false;
    for (const glm::vec3& p : positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    m_Positions = std::move(positions);
    m_Indices = std::move(indices);
    MarkChanged();
    return true;
}

void MeshCollider::SetConvex(bool convex)
{
    if (m_Convex == convex)
        return;
    m_Convex = convex;
    MarkChanged();
}

void MeshCollider::Configure(const Properties& props)
{
    Collider::Configure(props);
    m_Convex = props.Bool("convex", m_Convex);
    // With neither list given, the current mesh stays and only "convex" applies.
    if (!props.Has("positions") && !props.Has("indices"))
        return;
    const std::vector<float> flat = props.Floats("positions");
    const std::vector<float> numbers = props.Floats("indices");
    if (flat.size() % 3 != 0) {
        props.Error("'positions' must hold x, y, z triples");
        return;
    }
    std::vector<glm::vec3> positions;
    for (size_t i = 0; i + 2 < flat.size(); i += 3)
        positions.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
    std::vector<uint32_t> indices;
    for (float n : numbers) {
        // Numbers arrive as floats, so negatives and fractions are caught before the cast; NaN
        // fails the second test, as it equals nothing.
        if (n < 0 || n != std::floor(n)) {
            props.Error("'indices' must be whole numbers from 0");
            return;
        }
        indices.push_back(static_cast<uint32_t>(n));
    }
    if (!SetMesh(std::move(positions), std::move(indices)))
        props.Error("'indices' must come in threes and name existing positions");
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) const
{
    if (m_Convex) {
        if (m_Positions.empty())
            return nullptr;
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which then runs once after the loop instead of
        // for every point. The hull ignores the indices.
        for (const glm::vec3& p : m_Positions)
            hull->addPoint(btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        return hull;
    }
    if (m_Indices.empty())
        return nullptr;
    auto data = std::make_unique<TriangleData>();
    data->vertices.reserve(m_Positions.size() * 3);
    for (const glm::vec3& p : m_Positions) {
        data->vertices.push_back(p.x * scale.x);
        data->vertices.push_back(p.y * scale.y);
        data->vertices.push_back(p.z * scale.z);
    }
    // Copied into int, the index type the array below is told to read.
    data->indices.assign(m_Indices.begin(), m_Indices.end());
    // Strides are in bytes from one triangle or vertex to the next. The vectors are complete by
    // now, so the pointers taken here stay valid.
    data->array = std::make_unique<btTriangleIndexVertexArray>(int(m_Indices.size() / 3), data->indices.data(),
                                                               int(3 * sizeof(int)), int(m_Positions.size()),
                                                               data->vertices.data(), int(3 * sizeof(btScalar)));
    return std::make_unique<OwnedTriangleMesh>(std::move(data));
}

}  // namespace mg

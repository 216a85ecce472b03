#pragma once
// A triangle mesh from positions and indices (three per triangle, local space). By default it is
// concave and static: level geometry, rocks, buildings. With "convex" it becomes the hull of its
// points and can be a part of a moving body. From templates: "positions" (flat x, y, z list),
// "indices" and "convex".
#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace mg {

class MeshCollider : public Collider {
public:
    // False (and nothing changes) when an index is out of range or the count is not a multiple of 3.
    bool SetMesh(std::vector<glm::vec3> positions, std::vector<uint32_t> indices);
    const std::vector<glm::vec3>& Positions() const { return m_Positions; }
    const std::vector<uint32_t>& Indices() const { return m_Indices; }
    size_t TriangleCount() const { return m_Indices.size() / 3; }

    bool Convex() const { return m_Convex; }
    void SetConvex(bool convex);
    bool IsConvex() const override { return m_Convex; }

    void Configure(const Properties& props) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> m_Positions;
    std::vector<uint32_t> m_Indices;
    bool m_Convex = false;
};

}  // namespace mg

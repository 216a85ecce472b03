/*
 * Flattens a scene's static colliders into one list of world-space triangles and supplies the
 * settings a navigation mesh is built with. GatherNavGeometry goes through one collider type after
 * another, filters with Static and hands what remains to AddBox, AddTerrain or AddMesh. These
 * helpers move local points through the collider's matrix and append them with indices that count
 * from the shape's own first vertex. WorldNavigation hashes the triangles together with the
 * settings, so a change to either can make an existing cached mesh unusable.
 */
#include "battle/content/NavGeometryGather.h"

#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

#include <algorithm>

namespace mg::content {
namespace {

bool Static(const Collider& c) { return c.Enabled() && !c.IsTrigger() && c.AttachedRigidbody() == nullptr; }

// Twelve outward-facing triangles (cross(b - a, c - a) points out of the box).
void AddBox(NavGeometry& out, const glm::mat4& world, const glm::vec3& center, const glm::vec3& size)
{
    const glm::vec3 h = size * 0.5f;
    std::vector<glm::vec3> p;
    p.reserve(8);
    // Bits 0, 1 and 2 of i choose the positive side on x, y and z, so corner 5 is (+x, -y, +z).
    // The quads below rely on this numbering.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        p.push_back(glm::vec3(world * glm::vec4(center + corner, 1.0f)));
    }
    // Faces as corner quads (a, b, c, d) wound so that cross(b - a, c - a) points outward.
    static const uint32_t kQuads[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5},
                                          {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    std::vector<uint32_t> idx;
    idx.reserve(36);
    for (const auto& q : kQuads) {
        // Both triangles share the diagonal a-c and keep the quad's winding, so {2, 6, 7, 3} gives
        // (2, 6, 7) and (2, 7, 3), both facing up.
        idx.insert(idx.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
    out.Append(p, idx);
}

void AddTerrain(NavGeometry& out, const TerrainCollider& t)
{
    const int cols = t.Columns(), rows = t.Rows();
    // A grid needs two samples each way to form a cell. Leaving here also keeps cols - 1 from
    // going negative and turning into a huge size_t in the reserve below.
    if (cols < 2 || rows < 2)
        return;
    const glm::mat4 world = t.GetTransform().LocalToWorldMatrix();
    const std::vector<float>& heights = t.Heights();
    std::vector<glm::vec3> p;
    p.reserve(size_t(cols) * size_t(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Heights are stored row by row: with 3 columns, the sample at column 1, row 2 is
            // heights[7]. Columns run along local x and rows along local z.
            const glm::vec3 local(float(c) * t.CellSize(), heights[size_t(r) * size_t(cols) + size_t(c)],
                                  float(r) * t.CellSize());
            p.push_back(glm::vec3(world * glm::vec4(local + t.Center(), 1.0f)));
        }
    std::vector<uint32_t> idx;
    idx.reserve(size_t(cols - 1) * size_t(rows - 1) * 6);
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            // With 4 columns, the cell at c = 2, r = 1 has corners 6, 7, 10 and 11 and gives (6,
            // 11, 7) and (6, 10, 11), both wound to face up.
            const auto i00 = uint32_t(r * cols + c), i10 = i00 + 1, i01 = i00 + uint32_t(cols), i11 = i01 + 1;
            // The cell's split runs from (c, r) to (c + 1, r + 1), as the collider's and the mesh's do.
            idx.insert(idx.end(), {i00, i11, i10, i00, i01, i11});
        }
    out.Append(p, idx);
}

void AddMesh(NavGeometry& out, const MeshCollider& m)
{
    const glm::mat4 world = m.GetTransform().LocalToWorldMatrix();
    std::vector<glm::vec3> p;
    p.reserve(m.Positions().size());
    for (const glm::vec3& v : m.Positions())
        p.push_back(glm::vec3(world * glm::vec4(v + m.Center(), 1.0f)));
    // The indices pass through unchanged because p holds the positions in their original order.
    out.Append(p, m.Indices());
}

}  // namespace

NavGeometry GatherNavGeometry(const Scene& scene)
{
    NavGeometry out;
    for (const TerrainCollider* t : scene.FindObjectsOfType<TerrainCollider>())
        if (Static(*t))
            AddTerrain(out, *t);
    for (const BoxCollider* b : scene.FindObjectsOfType<BoxCollider>())
        if (Static(*b))
            AddBox(out, b->GetTransform().LocalToWorldMatrix(), b->Center(), b->Size());
    for (const SphereCollider* s : scene.FindObjectsOfType<SphereCollider>())
        if (Static(*s))
            AddBox(out, s->GetTransform().LocalToWorldMatrix(), s->Center(), glm::vec3(s->Radius() * 2.0f));
    for (const CapsuleCollider* c : scene.FindObjectsOfType<CapsuleCollider>())
        if (Static(*c)) {
            glm::vec3 size(c->Radius() * 2.0f);
            // The clamp keeps a bad direction from indexing outside the vector. The height is
            // never taken below the diameter: radius 0.5 along y gives (1, 2, 1) for height 2, but
            // (1, 1, 1) for height 0.5.
            size[std::clamp(c->Direction(), 0, 2)] = std::max(c->Height(), c->Radius() * 2.0f);
            AddBox(out, c->GetTransform().LocalToWorldMatrix(), c->Center(), size);
        }
    for (const MeshCollider* m : scene.FindObjectsOfType<MeshCollider>())
        if (Static(*m))
            AddMesh(out, *m);
    return out;
}

NavBuildSettings WorldNavSettings()
{
    // The radius makes the agent 3.5 wide, just over the tank's width. Height and climb are whole
    // multiples of cellHeight, 12 and 3 steps.
    NavBuildSettings s;
    s.cellSize = 0.5f;
    s.cellHeight = 0.25f;
    s.agentHeight = 3.0f;
    s.agentRadius = 1.75f;
    s.agentMaxClimb = 0.75f;
    s.agentMaxSlope = 38.0f;
    s.regionMinSize = 16;
    s.regionMergeSize = 40;
    s.edgeMaxLength = 16.0f;
    s.edgeMaxError = 1.3f;
    s.detailSampleDistance = 6.0f;
    s.detailSampleMaxError = 1.0f;
    s.tileSize = 64;
    return s;
}

}  // namespace mg::content

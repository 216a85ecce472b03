/*
 * Answers navigation queries on a Detour mesh: nearest point, path between two points, and random
 * point. InitQuery needs the mesh in place; it creates the filter and query the lookups share,
 * then has IndexAreas build a running total of polygon areas, from which RandomPoint draws.
 * HashInput stands apart and fingerprints the geometry and build settings. Lookups report "nothing
 * found" as an empty optional.
 */
#include "platform/nav/NavMesh.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/nav/NavHash.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mg {

namespace {

// A path needing more polygons than this is cut short, so its last polygon is not the goal and
// FindPath returns nothing.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;
constexpr int kQueryNodes = 4096;

float PolygonArea(const dtMeshTile& tile, const dtPoly& poly)
{
    // Sums a fan of triangles around vertex 0, seen from above, so height is ignored. dtTriArea2D
    // yields a signed cross product, twice the triangle's area; that does no harm to RandomPoint,
    // which uses the sums as relative weights.
    float area = 0;
    const float* a = &tile.verts[poly.verts[0] * 3];
    for (int i = 2; i < poly.vertCount; ++i)
        area += dtTriArea2D(a, &tile.verts[poly.verts[i - 1] * 3], &tile.verts[poly.verts[i] * 3]);
    return std::abs(area);
}

}  // namespace

void NavGeometry::Append(const std::vector<glm::vec3>& morePositions, const std::vector<uint32_t>& moreIndices)
{
    // Taken before the insert: with 100 points already present, an appended index 2 must become
    // 102.
    const auto base = static_cast<uint32_t>(positions.size());
    positions.insert(positions.end(), morePositions.begin(), morePositions.end());
    for (uint32_t i : moreIndices)
        indices.push_back(base + i);
}

NavMesh::NavMesh() = default;

NavMesh::~NavMesh()
{
    // The query points into the mesh, so it goes first.
    dtFreeNavMeshQuery(m_Query);
    dtFreeNavMesh(m_Mesh);
}

uint64_t NavMesh::HashInput(const NavGeometry& geometry, const NavBuildSettings& s)
{
    NavHash h;
    const char tag[] = "navmesh-input-1";
    h.Add(tag, sizeof(tag));
    // Settings are hashed field by field, so padding bytes in the struct cannot affect the result.
    for (float v :
         {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope, s.regionMinSize,
          s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
        h.Add(v);
    h.Add(s.tileSize);
    // The counts mark where positions end and indices begin, so the same bytes split differently
    // hash differently.
    const uint64_t counts[2] = {geometry.positions.size(), geometry.indices.size()};
    h.Add(counts);
    if (!geometry.positions.empty())
        h.Add(geometry.positions.data(), geometry.positions.size() * sizeof(glm::vec3));
    if (!geometry.indices.empty())
        h.Add(geometry.indices.data(), geometry.indices.size() * sizeof(uint32_t));
    return h.Value();
}

bool NavMesh::InitQuery()
{
    m_Filter = std::make_unique<dtQueryFilter>();
    m_Query = dtAllocNavMeshQuery();
    if (!m_Query || dtStatusFailed(m_Query->init(m_Mesh, kQueryNodes))) {
        LogError("navigation: cannot start path queries");
        return false;
    }
    IndexAreas();
    return true;
}

void NavMesh::IndexAreas()
{
    m_Areas.clear();
    m_TotalArea = 0;
    const dtNavMesh& mesh = *m_Mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header)
            continue;
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND)
                continue;
            const float area = PolygonArea(*tile, poly);
            if (area <= 0)
                continue;
            m_TotalArea += area;
            // Each entry stores the total up to and including its polygon: areas 2, 0 and 5 give
            // entries 2 and 7, the empty one being skipped. This ascending order is what
            // RandomPoint's binary search relies on. A polygon reference is the tile's base with
            // the polygon index in the low bits.
            m_Areas.push_back({m_TotalArea, base | dtPolyRef(p)});
        }
    }
}

const dtQueryFilter& NavMesh::Filter() const { return *m_Filter; }

int NavMesh::TileCount() const
{
    int n = 0;
    // The cast selects the public const overload of getTile; Detour keeps the non-const one
    // private.
    for (int t = 0; t < m_Mesh->getMaxTiles(); ++t)
        if (const dtMeshTile* tile = static_cast<const dtNavMesh*>(m_Mesh)->getTile(t); tile && tile->header)
            ++n;
    return n;
}

int NavMesh::PolygonCount() const { return int(m_Areas.size()); }

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& point, const glm::vec3& halfExtents) const
{
    dtPolyRef ref = 0;
    float nearest[3];
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    // Detour reports success even when the box holds no polygon, so the reference must be checked
    // as well.
    if (dtStatusFailed(m_Query->findNearestPoly(&point.x, extents, m_Filter.get(), &ref, nearest)) || !ref)
        return std::nullopt;
    return glm::vec3(nearest[0], nearest[1], nearest[2]);
}

std::optional<glm::vec3> NavMesh::NearestPointWidening(const glm::vec3& point, float maxHalfWidth) const
{
    // Tries a small box first and grows it fourfold up to the limit: a limit of 20 searches 2, 8,
    // then 20. A limit below 2 still gets one search at 2.
    for (float w = 2.0f;; w *= 4.0f) {
        const float width = std::min(w, std::max(maxHalfWidth, 2.0f));
        if (auto p = NearestPoint(point, glm::vec3(width, std::max(4.0f, width), width)))
            return p;
        if (width >= maxHalfWidth)
            return std::nullopt;
    }
}

std::optional<std::vector<glm::vec3>> NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end) const
{
    const float extents[3] = {2, 4, 2};
    dtPolyRef startRef = 0, endRef = 0;
    float from[3], to[3];
    m_Query->findNearestPoly(&start.x, extents, m_Filter.get(), &startRef, from);
    m_Query->findNearestPoly(&end.x, extents, m_Filter.get(), &endRef, to);
    // The references stay 0 if a lookup fails or finds nothing, so this one test covers both.
    if (!startRef || !endRef)
        return std::nullopt;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    const dtStatus status =
        m_Query->findPath(startRef, endRef, from, to, m_Filter.get(), polys.data(), &count, kMaxPathPolys);
    // A partial path ends somewhere else: for the caller that is no path at all.
    if (dtStatusFailed(status) || count == 0 || polys[size_t(count - 1)] != endRef)
        return std::nullopt;
    std::vector<float> corners(size_t(kMaxCorners) * 3);
    int cornerCount = 0;
    if (dtStatusFailed(m_Query->findStraightPath(from, to, polys.data(), count, corners.data(), nullptr, nullptr,
                                                 &cornerCount, kMaxCorners)) ||
        cornerCount == 0)
        return std::nullopt;
    std::vector<glm::vec3> out;
    out.reserve(size_t(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        out.emplace_back(corners[size_t(i) * 3], corners[size_t(i) * 3 + 1], corners[size_t(i) * 3 + 2]);
    return out;
}

std::optional<glm::vec3> NavMesh::RandomPoint(Random& random) const
{
    if (m_Areas.empty())
        return std::nullopt;
    const double pick = double(random.Value()) * m_TotalArea;
    // Finds the first entry whose total reaches pick: with totals 2 and 7, a pick of 3.5 lands in
    // the second. Large polygons are thus chosen proportionally more often. The step back below
    // covers a pick past the last total.
    auto it =
        std::lower_bound(m_Areas.begin(), m_Areas.end(), pick, [](const AreaEntry& e, double v) { return e.upTo < v; });
    if (it == m_Areas.end())
        --it;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    const auto ref = static_cast<dtPolyRef>(it->ref);
    if (dtStatusFailed(m_Mesh->getTileAndPolyByRef(ref, &tile, &poly)))
        return std::nullopt;
    // A triangle of the fan by area, then a uniform point in it.
    float areas[DT_VERTS_PER_POLYGON];
    float total = 0;
    const float* a = &tile->verts[poly->verts[0] * 3];
    for (int i = 2; i < poly->vertCount; ++i) {
        total += std::abs(dtTriArea2D(a, &tile->verts[poly->verts[i - 1] * 3], &tile->verts[poly->verts[i] * 3]));
        areas[i] = total;
    }
    const float t = random.Value() * total;
    // Entry i belongs to the triangle of vertices 0, i-1 and i, so the search starts at 2.
    int tri = 2;
    while (tri + 1 < poly->vertCount && areas[tri] < t)
        ++tri;
    const float* b = &tile->verts[poly->verts[tri - 1] * 3];
    const float* c = &tile->verts[poly->verts[tri] * 3];
    float u = random.Value(), v = random.Value();
    // Folds the far half of the parallelogram back onto the triangle, keeping the spread even:
    // (0.8, 0.7) becomes (0.2, 0.3).
    if (u + v > 1) {
        u = 1 - u;
        v = 1 - v;
    }
    float point[3];
    for (int k = 0; k < 3; ++k)
        point[k] = a[k] + (b[k] - a[k]) * u + (c[k] - a[k]) * v;
    // The polygon's own height stands in if Detour cannot supply a finer one.
    float height = point[1];
    if (dtStatusSucceed(m_Query->getPolyHeight(ref, point, &height)))
        point[1] = height;
    return glm::vec3(point[0], point[1], point[2]);
}

}  // namespace mg

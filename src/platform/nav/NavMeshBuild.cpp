// Building a tiled navigation mesh: each tile is voxelised from the triangles that reach it (plus a
// border so neighbours meet), walked through Recast's filters, regions, contours and polygons, and
// handed to Detour.
#include "platform/nav/NavMesh.h"

#include "platform/engine/Log.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mg {

namespace {

// Recast reports through a context; ours goes to the log.
class BuildLog : public rcContext {
public:
    BuildLog() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override
    {
        // A negative length is raised to 0, since the cast to size_t would make it enormous.
        // Progress messages match neither branch and are dropped.
        const std::string_view text(message, size_t(std::max(0, length)));
        if (category == RC_LOG_ERROR)
            LogError("navigation build: ", text);
        else if (category == RC_LOG_WARNING)
            LogWarn("navigation build: ", text);
    }
};

// Names Recast's own free function in the type, so each early return below releases what was
// allocated with the matching call.
template <class T, void (*Free)(T*)>
struct RcDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Detour's query filter passes a polygon only if it shares a flag bit with the filter, so a
// polygon left at 0 is never walked on.
constexpr unsigned short kWalkFlag = 1;

bool Finite(float v) { return std::isfinite(v); }

bool CheckSettings(const NavBuildSettings& s)
{
    const float positives[] = {s.cellSize, s.cellHeight, s.agentHeight, s.edgeMaxError};
    // Written as !(v > 0) so that NaN is refused too.
    for (float v : positives)
        if (!(v > 0) || !Finite(v))
            return false;
    const float nonNegatives[] = {s.agentRadius,   s.agentMaxClimb,        s.regionMinSize,       s.regionMergeSize,
                                  s.edgeMaxLength, s.detailSampleDistance, s.detailSampleMaxError};
    // Zero is allowed here: a radius of 0, for example, means no erosion.
    for (float v : nonNegatives)
        if (!(v >= 0) || !Finite(v))
            return false;
    // NaN fails both slope comparisons and is refused. The tile size is in cells, from 8 to 1024.
    return s.agentMaxSlope >= 0 && s.agentMaxSlope < 90 && s.tileSize >= 8 && s.tileSize <= 1024;
}

// Holds references only, so the vectors in Build must outlive it.
struct Input {
    const std::vector<float>& verts;
    const std::vector<int>& tris;
    const std::vector<float>& triBounds;  // min x, min z, max x, max z per triangle
};

// The walkable voxels of one tile, eroded by the agent's radius and split into regions; null when no
// triangle reaches the tile (`failed` tells an error apart).
CompactHeightfield Voxelise(BuildLog& log, const Input& in, const rcConfig& cfg, bool& failed)
{
    failed = false;
    std::vector<int> tris;
    for (size_t t = 0; t < in.tris.size() / 3; ++t) {
        const float* b = &in.triBounds[t * 4];
        // An overlap test of the triangle's footprint against the tile with its border; index 2 of
        // the bounds is z. Height is not tested. Touching edges count, and one triangle may go to
        // several tiles.
        if (b[0] <= cfg.bmax[0] && b[2] >= cfg.bmin[0] && b[1] <= cfg.bmax[2] && b[3] >= cfg.bmin[2])
            tris.insert(tris.end(), &in.tris[t * 3], &in.tris[t * 3] + 3);
    }
    if (tris.empty())
        return nullptr;
    // Set ahead of the work so that each early return below reports an error; it is cleared only
    // when everything has succeeded.
    failed = true;
    const int triCount = int(tris.size() / 3);
    const int vertCount = int(in.verts.size() / 3);
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&log, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    // Areas start at 0, which is unwalkable, and only triangles within the slope limit are marked.
    // Steep ones are still rasterised, so walls block the way.
    std::vector<unsigned char> areas(size_t(triCount), 0);
    rcMarkWalkableTriangles(&log, cfg.walkableSlopeAngle, in.verts.data(), vertCount, tris.data(), triCount,
                            areas.data());
    if (!rcRasterizeTriangles(&log, in.verts.data(), vertCount, tris.data(), areas.data(), triCount, *solid,
                              cfg.walkableClimb))
        return nullptr;
    // The order matters. The first filter makes low obstacles such as kerbs walkable and would
    // undo the ledge filter's work if it ran after it. The last one removes floors with too little
    // headroom.
    rcFilterLowHangingWalkableObstacles(&log, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&log, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&log, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&log, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return nullptr;
    // Erosion comes first, so that regions cover only ground where the agent's centre may be. The
    // regions are grown from the distance field, which must therefore exist before them.
    if (!rcErodeWalkableArea(&log, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&log, *chf) ||
        !rcBuildRegions(&log, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return nullptr;
    failed = false;
    return chf;
}

bool MakeTileData(const rcConfig& cfg, rcPolyMesh& polys, const rcPolyMeshDetail& detail, int tx, int ty,
                  std::vector<unsigned char>& data)
{
    // Recast leaves the flags at 0, so without this loop queries would find no polygon to use.
    for (int i = 0; i < polys.npolys; ++i)
        polys.flags[i] = polys.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    // The parameters only point into the Recast meshes, which must stay alive until the data has
    // been created.
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Turned back from whole cells into world units, so Detour gets the rounded values the voxels
    // were built with: a climb of 0.9 at cell height 0.2 became 4 cells and is passed as 0.8.
    params.walkableHeight = float(cfg.walkableHeight) * cfg.ch;
    params.walkableRadius = float(cfg.walkableRadius) * cfg.cs;
    params.walkableClimb = float(cfg.walkableClimb) * cfg.ch;
    params.tileX = tx;
    params.tileY = ty;
    // Contour building has already taken the border off these bounds, so they are the tile's own
    // and neighbouring tiles meet edge to edge.
    std::copy(polys.bmin, polys.bmin + 3, params.bmin);
    std::copy(polys.bmax, polys.bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* raw = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &raw, &size)) {
        LogError("navigation build: cannot make tile ", tx, ",", ty);
        return false;
    }
    // Detour allocated the block, so it is copied out and returned through dtFree.
    data.assign(raw, raw + size);
    dtFree(raw);
    return true;
}

// One tile's Detour data, or nothing when no walkable surface reaches it (false only on failure).
bool BuildTile(BuildLog& log, const Input& in, const rcConfig& base, int tx, int ty, const float* worldMin,
               std::vector<unsigned char>& data)
{
    rcConfig cfg = base;
    const float tileWorld = float(cfg.tileSize) * cfg.cs;
    const float border = float(cfg.borderSize) * cfg.cs;
    // With the default settings a tile is 64 x 0.3 = 19.2 units and the border 5 x 0.3 = 1.5. Tile
    // 1 then spans 17.7 to 39.9 from the world's minimum, and tile 0 spans -1.5 to 20.7, so both
    // see the geometry around their shared edge at 19.2. The y bounds stay those of the whole
    // world.
    cfg.bmin[0] = worldMin[0] + float(tx) * tileWorld - border;
    cfg.bmin[2] = worldMin[2] + float(ty) * tileWorld - border;
    cfg.bmax[0] = worldMin[0] + float(tx + 1) * tileWorld + border;
    cfg.bmax[2] = worldMin[2] + float(ty + 1) * tileWorld + border;

    bool failed = false;
    CompactHeightfield chf = Voxelise(log, in, cfg, failed);
    // An empty tile is a success with no data, which AddTiles skips; only a real failure stops the
    // build.
    if (!chf)
        return !failed;
    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&log, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return false;
    if (contours->nconts == 0)
        return true;
    PolyMesh polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&log, *contours, cfg.maxVertsPerPoly, *polys))
        return false;
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    // Needs the compact heightfield as well as the polygons, because the surface heights are
    // sampled from it.
    if (!detail || !rcBuildPolyMeshDetail(&log, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return false;
    if (polys->npolys == 0)
        return true;
    // Detour stores vertex indices in 16 bits and refuses this many; checking here gives a message
    // that says what to change.
    if (polys->nverts >= 0xffff) {
        LogError("navigation build: tile ", tx, ",", ty, " has too many vertices; use smaller tiles");
        return false;
    }
    return MakeTileData(cfg, *polys, *detail, tx, ty, data);
}

// Builds every tile and hands it to the mesh; `built` counts the tiles with something walkable.
bool AddTiles(dtNavMesh& mesh, const Input& in, const rcConfig& cfg, int tilesX, int tilesY, const float* bmin,
              int& built)
{
    BuildLog log;
    for (int ty = 0; ty < tilesY; ++ty)
        for (int tx = 0; tx < tilesX; ++tx) {
            std::vector<unsigned char> data;
            if (!BuildTile(log, in, cfg, tx, ty, bmin, data)) {
                LogError("navigation build: tile ", tx, ",", ty, " failed");
                return false;
            }
            if (data.empty())
                continue;
            // With DT_TILE_FREE_DATA the mesh frees the block itself through dtFree, so it must
            // come from dtAlloc and not from the vector.
            auto* owned = static_cast<unsigned char*>(dtAlloc(int(data.size()), DT_ALLOC_PERM));
            if (!owned)
                return false;
            std::memcpy(owned, data.data(), data.size());
            if (dtStatusFailed(mesh.addTile(owned, int(data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
                // A refused tile does not pass to the mesh, so the block is still ours to free.
                dtFree(owned);
                LogError("navigation build: cannot add tile ", tx, ",", ty);
                return false;
            }
            ++built;
        }
    return true;
}

// The fewest bits that can number `count` things: 1 gives 0, 9 gives 4 and 16 gives 4.
int BitsFor(int count)
{
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

// Positions, indices and each triangle's footprint in the arrays Recast reads; false on bad input.
bool PrepareInput(const NavGeometry& geometry, std::vector<float>& verts, std::vector<int>& tris,
                  std::vector<float>& triBounds)
{
    if (geometry.indices.empty() || geometry.indices.size() % 3 != 0) {
        LogError("navigation build: no triangles (", geometry.indices.size(), " indices)");
        return false;
    }
    verts.reserve(geometry.positions.size() * 3);
    for (const glm::vec3& p : geometry.positions) {
        // One NaN or infinity would spoil the bounds, and with them the tile grid, so the whole
        // input is refused.
        if (!Finite(p.x) || !Finite(p.y) || !Finite(p.z)) {
            LogError("navigation build: a position is not a number");
            return false;
        }
        verts.insert(verts.end(), {p.x, p.y, p.z});
    }
    tris.reserve(geometry.indices.size());
    for (uint32_t i : geometry.indices) {
        // Checked before the footprints below use the indices to reach into the vertex array.
        if (i >= geometry.positions.size()) {
            LogError("navigation build: index ", i, " past ", geometry.positions.size(), " positions");
            return false;
        }
        tris.push_back(int(i));
    }
    triBounds.reserve(tris.size() / 3 * 4);
    for (size_t t = 0; t < tris.size(); t += 3) {
        const float* a = &verts[size_t(tris[t]) * 3];
        const float* b = &verts[size_t(tris[t + 1]) * 3];
        const float* c = &verts[size_t(tris[t + 2]) * 3];
        // The order is min x, min z, max x, max z, as the overlap test in Voxelise reads it.
        triBounds.insert(triBounds.end(), {std::min({a[0], b[0], c[0]}), std::min({a[2], b[2], c[2]}),
                                           std::max({a[0], b[0], c[0]}), std::max({a[2], b[2], c[2]})});
    }
    return true;
}

// Turns world sizes into whole cells. The bounds stay zero here; Build fills them for the world
// and BuildTile narrows x and z for each tile.
rcConfig MakeConfig(const NavBuildSettings& s)
{
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding never lets an agent through
    // where it would not fit: a climb of 0.9 at 0.2 per cell is 4 cells, not 5.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Recast wants areas, so the widths are squared: 8 becomes 64 cells and 20 becomes 400.
    cfg.minRegionArea = int(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = int(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // The erosion by the agent's radius at the edge of the voxels must stay inside the border,
    // with 3 cells to spare. By default that is 2 + 3 = 5 cells, making the grid 64 + 10 = 74
    // wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    // A distance below 0.9 cells turns height sampling off; the default 6 becomes 1.8 world units.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    return cfg;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& s)
{
    if (!CheckSettings(s)) {
        LogError("navigation build: settings out of range");
        return nullptr;
    }
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<float> triBounds;
    if (!PrepareInput(geometry, verts, tris, triBounds))
        return nullptr;
    rcConfig cfg = MakeConfig(s);

    float bmin[3], bmax[3];
    rcCalcBounds(verts.data(), int(verts.size() / 3), bmin, bmax);
    std::copy(bmin, bmin + 3, cfg.bmin);
    std::copy(bmax, bmax + 3, cfg.bmax);
    int gridW = 0, gridH = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &gridW, &gridH);
    // Rounds up so a partly filled last tile is kept: 100 cells at 64 per tile give 2. At least
    // one tile is made even when the geometry has no width.
    const int tilesX = std::max(1, (gridW + cfg.tileSize - 1) / cfg.tileSize);
    const int tilesY = std::max(1, (gridH + cfg.tileSize - 1) / cfg.tileSize);

    // 32-bit polygon references: tile bits + polygon bits must leave 10 for the salt.
    const int tileBits = BitsFor(tilesX * tilesY);
    if (tileBits > 14) {
        LogError("navigation build: ", tilesX, " x ", tilesY, " tiles is too many; use larger tiles");
        return nullptr;
    }
    // Tiles and polygons share 22 bits. 100 tiles take 7, leaving 15, or 32768 polygons per tile;
    // at the limit of 14 tile bits only 256 remain.
    const int polyBits = 22 - tileBits;
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    // The same origin that BuildTile counts from, so a tile's coordinates mean the same place in
    // both.
    std::copy(bmin, bmin + 3, params.orig);
    params.tileWidth = float(cfg.tileSize) * cfg.cs;
    params.tileHeight = params.tileWidth;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;

    // Owned from here on, so each failure below discards the half-built mesh.
    auto mesh = std::unique_ptr<NavMesh>(new NavMesh());
    mesh->m_Settings = s;
    mesh->m_InputHash = HashInput(geometry, s);
    mesh->m_Mesh = dtAllocNavMesh();
    if (!mesh->m_Mesh || dtStatusFailed(mesh->m_Mesh->init(&params))) {
        LogError("navigation build: cannot start the mesh");
        return nullptr;
    }

    const Input in{verts, tris, triBounds};
    int built = 0;
    if (!AddTiles(*mesh->m_Mesh, in, cfg, tilesX, tilesY, bmin, built))
        return nullptr;
    // Tiles without walkable ground are not errors one by one, but a mesh without any tile is.
    if (built == 0) {
        LogError("navigation build: nothing walkable for an agent of radius ", s.agentRadius, " and height ",
                 s.agentHeight);
        return nullptr;
    }
    if (!mesh->InitQuery())
        return nullptr;
    return mesh;
}

}  // namespace mg

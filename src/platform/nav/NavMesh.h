#pragma once
// A navigation mesh (Recast/Detour, tiled) built from a triangle soup for one agent size, with path,
// nearest-point and random-point queries. A world's mesh is cached on disk with a hash of what it was
// built from: LoadOrBuild reuses the file while the world and the settings stay the same, and builds
// (and rewrites the file) when they change or the file is unreadable.
//
// Triangles face up when cross(b - a, c - a) points to +Y, as the terrain mesh's do; slopes are
// measured against that face normal, so a triangle facing down is never walkable.
#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace mg {

class Random;

struct NavGeometry {
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;  // three per triangle

    void Append(const std::vector<glm::vec3>& morePositions, const std::vector<uint32_t>& moreIndices);
};

struct NavBuildSettings {
    float cellSize = 0.3f;    // voxel size on x and z
    float cellHeight = 0.2f;  // voxel size on y
    float agentHeight = 2.0f;
    float agentRadius = 0.6f;
    float agentMaxClimb = 0.9f;   // highest step
    float agentMaxSlope = 45.0f;  // degrees
    float regionMinSize = 8;      // islands narrower than this many cells are dropped
    float regionMergeSize = 20;
    float edgeMaxLength = 12.0f;        // world units
    float edgeMaxError = 1.3f;          // cells
    float detailSampleDistance = 6.0f;  // cells
    float detailSampleMaxError = 1.0f;  // cell heights
    int tileSize = 64;                  // cells on a tile's side
};

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null (with the reason in the log) for bad settings, bad indices or nothing walkable.
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings);
    // Null when the file is missing, damaged, of another format or built from other input
    // (expectedHash 0 accepts any input).
    static std::unique_ptr<NavMesh> Load(const std::filesystem::path& file, uint64_t expectedHash = 0);
    // The cached mesh when it matches, else a fresh build saved over the cache. `fromCache` tells which.
    static std::unique_ptr<NavMesh> LoadOrBuild(const std::filesystem::path& cacheFile, const NavGeometry& geometry,
                                                const NavBuildSettings& settings, bool* fromCache = nullptr);
    // Written whole or not at all; false (logged) on failure.
    bool Save(const std::filesystem::path& file) const;

    // What a cache file is checked against: the geometry, the settings and the format.
    static uint64_t HashInput(const NavGeometry& geometry, const NavBuildSettings& settings);
    uint64_t InputHash() const { return m_InputHash; }
    const NavBuildSettings& Settings() const { return m_Settings; }
    int TileCount() const;
    int PolygonCount() const;

    // Corner points from start to end (both included, snapped onto the mesh); none when either end
    // is off the mesh or the end cannot be reached.
    std::optional<std::vector<glm::vec3>> FindPath(const glm::vec3& start, const glm::vec3& end) const;
    // The nearest point on the mesh within `halfExtents` of `point`.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& point,
                                          const glm::vec3& halfExtents = glm::vec3(2, 4, 2)) const;
    // Like NearestPoint, but widens the search (x4 each time, up to `maxHalfWidth` across) when nothing
    // is close: a destination inside a building still finds the street beside it.
    std::optional<glm::vec3> NearestPointWidening(const glm::vec3& point, float maxHalfWidth = 64.0f) const;
    // A uniformly random point on the walkable surface.
    std::optional<glm::vec3> RandomPoint(Random& random) const;

    // For the crowd.
    dtNavMesh* Detour() const { return m_Mesh; }
    dtNavMeshQuery* Query() const { return m_Query; }
    const dtQueryFilter& Filter() const;

private:
    NavMesh();
    bool InitQuery();
    void IndexAreas();

    dtNavMesh* m_Mesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    std::unique_ptr<dtQueryFilter> m_Filter;
    NavBuildSettings m_Settings;
    uint64_t m_InputHash = 0;
    // Polygons by running area total, for RandomPoint.
    struct AreaEntry {
        double upTo;
        uint64_t ref;
    };
    std::vector<AreaEntry> m_Areas;
    double m_TotalArea = 0;
};

}  // namespace mg

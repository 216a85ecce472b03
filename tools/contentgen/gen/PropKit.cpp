/*
 * Builds the shared pieces of the props: a placement matrix, a height shading function, faceted
 * lumps and the packing of the result. Lump adds faces to a MeshKit the caller owns, so several
 * calls can gather in one kit before Finish takes the mesh out of it. Noise and tints come from
 * the seed, so equal arguments give equal lumps.
 */
#include "tools/contentgen/gen/PropKit.h"

#include "tools/contentgen/gen/Paint2D.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

namespace mg::content::props {

// A point is rolled first, then pitched, then yawed and last moved, since the matrices apply from
// the right. Reordering the calls would turn tilted parts about other axes.
glm::mat4 Pose(const glm::vec3& at, float yawDeg, float pitchDeg, float rollDeg)
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
    m = glm::rotate(m, glm::radians(yawDeg), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(pitchDeg), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(rollDeg), glm::vec3(0, 0, 1));
    return m;
}

MeshKit::ShadeFn GroundShade(float height)
{
    // The factor climbs from 0.7 at y = 0 to 1 at `height`, with 0.85 halfway. A face turned down
    // at ground level gets 0.7 * 0.75 = 0.525.
    return [height](const glm::vec3& p, const glm::vec3& n) {
        float f = 0.7f + 0.3f * glm::smoothstep(0.0f, height, p.y);
        if (n.y < -0.3f)
            f *= 0.75f;
        return glm::vec3(f);
    };
}

void Lump(MeshKit& kit, const glm::vec3& centre, const glm::vec3& radii, float roughness, uint32_t seed,
          const glm::vec3& color, const glm::vec3* snow)
{
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<glm::uvec3> f = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                 {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                 {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (glm::vec3& p : v)
        p = glm::normalize(p);
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> mids;
    // Two triangles share an edge, so its midpoint is kept under the sorted index pair and made
    // once. The 12 corners and 20 faces become 42 and 80, and the surface stays closed when the
    // points move.
    auto mid = [&](uint32_t a, uint32_t b) {
        const auto key = std::minmax(a, b);
        auto it = mids.find({key.first, key.second});
        if (it != mids.end())
            return it->second;
        v.push_back(glm::normalize(v[a] + v[b]));
        mids[{key.first, key.second}] = uint32_t(v.size() - 1);
        return uint32_t(v.size() - 1);
    };
    std::vector<glm::uvec3> g;
    for (const glm::uvec3& tri : f) {
        const uint32_t a = mid(tri.x, tri.y), b = mid(tri.y, tri.z), c = mid(tri.z, tri.x);
        g.insert(g.end(), {{tri.x, a, c}, {tri.y, b, a}, {tri.z, c, b}, {a, b, c}});
    }
    std::vector<glm::vec3> p(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const float n = ValueNoise(v[i].x * 2.1f + 5.0f, v[i].z * 2.1f + v[i].y * 1.7f, seed);
        // Noise of 0 to 1 scales the radius by 1 - roughness / 2 to 1 + roughness / 2: a roughness
        // of 0.4 gives 0.8 to 1.2.
        p[i] = centre + v[i] * radii * (1.0f - roughness * 0.5f + roughness * n);
    }
    for (const glm::uvec3& tri : g) {
        const glm::vec3 a = p[tri.x], b = p[tri.y], c = p[tri.z];
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const float k = 0.88f + 0.24f * Hash01(int(tri.x), int(tri.y), seed);
        glm::vec3 col = color * k;
        // Snow needs a face that points away from the centre and whose midpoint lies over a
        // quarter of the vertical radius above it.
        if (snow && glm::dot(n, (a + b + c) / 3.0f - centre) > 0 && ((a + b + c) / 3.0f - centre).y > radii.y * 0.25f)
            col = *snow * (0.92f + 0.08f * k);
        kit.SetSurface(Surface::Plain(col));
        kit.Polygon({a, b, c}, (a + b + c) / 3.0f - centre);
    }
}

PropModel Finish(MeshKit& kit, const glm::vec3& colliderSize, float colliderY, float radius, float clearance,
                 bool collides)
{
    PropModel m;
    m.mesh = kit.Take();
    m.collides = collides;
    m.collider = {{0.0f, colliderY, 0.0f}, colliderSize};
    m.radius = radius;
    m.clearance = clearance;
    return m;
}

}  // namespace mg::content::props

/*
 * Lays out the bases and lanes of a world and shapes and colours the ground around them.
 * WorldPlan::Make comes first; the WorldTerrain constructor then samples RawHeight once for each
 * grid point, and from there on heights and normals are read from the stored field, not from the
 * noise. BuildMesh takes the field's mesh and asks ColorAt for each vertex. The terrain holds
 * references to its theme and plan, so both must outlive it.
 */
#include "tools/contentgen/gen/WorldTerrain.h"

#include "tools/contentgen/gen/Paint2D.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace mg::content {
namespace {

// Projects p onto the line and clamps t, so points past an end measure to that end: from (13, 4)
// to the segment (0, 0)-(10, 0), t is 1.3, clamped to 1, and the distance is 5. The 1e-6 keeps a
// segment of no length from dividing by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

}  // namespace

WorldPlan WorldPlan::Make(const WorldTheme& theme)
{
    WorldPlan p;
    // Mercenaries flank the player a little behind, in slot order left to right.
    p.mercenarySpawns = {{-9.0f, 3.0f}, {9.0f, 3.0f}, {-17.0f, -3.0f}, {17.0f, -3.0f}};
    p.spawnPods = {{-28.0f, -4.0f}, {-14.0f, 5.0f}, {0.0f, -6.0f}, {14.0f, 5.0f}, {28.0f, -4.0f}};
    // Three lanes from the player's side to the enemy base; the side lanes swing out and back.
    const float swing = theme.streets ? 40.0f : 52.0f;
    const unsigned s = theme.seed;
    // Each index gives its own repeatable offset for the seed; a hash of 0.75 moves a point by 4.
    // The side lanes halve it in x at their third point.
    auto jitter = [&](int i) { return (Hash01(i, 7, s) - 0.5f) * 16.0f; };
    p.lanes.push_back({{0.0f, -74.0f}, {jitter(1), -30.0f}, {jitter(2), 15.0f}, {0.0f, 70.0f}});
    p.lanes.push_back(
        {{-8.0f, -76.0f}, {-swing, -45.0f + jitter(3)}, {-swing + jitter(4) * 0.5f, 25.0f}, {-24.0f, 72.0f}});
    p.lanes.push_back({{8.0f, -76.0f}, {swing, -40.0f + jitter(5)}, {swing + jitter(6) * 0.5f, 20.0f}, {24.0f, 72.0f}});
    if (theme.streets) {
        // The town's cross streets join the lanes.
        p.lanes.push_back({{-90.0f, -35.0f}, {90.0f, -35.0f}});
        // Both streets run straight across all three lanes, and as entries in lanes they also ease
        // the ground, colour it as road and keep grass away.
        p.lanes.push_back({{-90.0f, 18.0f}, {90.0f, 18.0f}});
    }
    return p;
}

float WorldPlan::LaneDistance(glm::vec2 q) const
{
    float best = 1e9f;
    // Writing i + 1 < size() keeps an empty lane from wrapping the unsigned count, and a lane of
    // one point adds nothing. With no lanes at all the result stays 1e9.
    for (const auto& lane : lanes)
        for (size_t i = 0; i + 1 < lane.size(); ++i)
            best = std::min(best, SegmentDistance(q, lane[i], lane[i + 1]));
    return best;
}

bool WorldPlan::InBase(glm::vec2 q, float margin) const
{
    // The margin is added to the radius, so a positive one widens the disc and a negative one, as
    // BuildGrass passes, narrows it.
    return glm::length(q - playerBase) < playerBaseRadius + margin ||
           glm::length(q - enemyBase) < enemyBaseRadius + margin;
}

WorldTerrain::WorldTerrain(const WorldTheme& theme, const WorldPlan& plan)
    : m_Theme(theme),
      m_Plan(plan),
      m_Field(int(2.0f * WorldPlan::kTerrainHalf / WorldPlan::kCell) + 1,
              int(2.0f * WorldPlan::kTerrainHalf / WorldPlan::kCell) + 1, WorldPlan::kCell, glm::vec3(0.0f))
{
    // There are 240 / 2 + 1 = 121 points a side, so column 0 lies at -120 and column 120 at +120.
    // RawHeight reads m_Theme and m_Plan, which are set before this loop.
    for (int r = 0; r < m_Field.Rows(); ++r)
        for (int c = 0; c < m_Field.Columns(); ++c) {
            const float x = float(c) * WorldPlan::kCell - WorldPlan::kTerrainHalf;
            const float z = float(r) * WorldPlan::kCell - WorldPlan::kTerrainHalf;
            m_Field.Set(c, r, RawHeight(x, z));
        }
}

float WorldTerrain::RawHeight(float x, float z) const
{
    const WorldTheme& t = m_Theme;
    const unsigned s = t.seed;
    const float k = 1.0f / t.reliefScale;
    float h;
    if (t.dunes) {
        const float warp = Fbm(x * k * 0.5f, z * k * 0.5f, s, 3) * 4.0f;
        const float ridge = 0.5f + 0.5f * std::sin((x * 0.45f + z * 0.9f) * k * glm::two_pi<float>() * 0.5f + warp);
        // Squaring the ridge, which runs from 0 to 1, widens the troughs and narrows the crests.
        h = t.relief *
            (ridge * ridge * 1.4f * Fbm(x * k * 0.7f, z * k * 0.7f, s + 3, 2) + (Fbm(x * k, z * k, s + 1, 3) - 0.5f));
    } else {
        h = t.relief * (Fbm(x * k, z * k, s, 4) - 0.5f) * 2.0f;
    }
    const glm::vec2 p(x, z);
    // Ease the lanes: tanks drive them, and the bases stand on level ground.
    const float lane = m_Plan.LaneDistance(p);
    // Within 3 of a lane only 0.35 of the relief is left, from 12 on all of it; at 7.5 it is
    // 0.675.
    h *= 0.35f + 0.65f * glm::smoothstep(3.0f, 12.0f, lane);
    const float dp = glm::length(p - m_Plan.playerBase), de = glm::length(p - m_Plan.enemyBase);
    const float flatP = 1.0f - glm::smoothstep(m_Plan.playerBaseRadius * 0.7f, m_Plan.playerBaseRadius * 1.25f, dp);
    const float flatE = 1.0f - glm::smoothstep(m_Plan.enemyBaseRadius * 0.7f, m_Plan.enemyBaseRadius * 1.2f, de);
    // The player's base is level out to 18.2 and blends away by 32.5. Taking the larger weight
    // keeps the blend within 0 to 1. It follows the lane easing, so it wins where lanes enter a
    // base.
    h = glm::mix(h, WorldPlan::kBaseHeight, std::max(flatP, flatE));
    // Beyond the bounds the ground climbs into a rim that closes the view.
    const float edge = std::max(std::abs(x), std::abs(z));
    const float rim = glm::smoothstep(WorldPlan::kHalf - 6.0f, WorldPlan::kTerrainHalf, edge);
    // Added last, so neither lanes nor bases flatten it. The climb starts at 94, inside the
    // bounds, and squaring makes it gentle: halfway, at 107, it has a quarter of its height.
    h += t.rim * rim * rim * (0.55f + 0.6f * Fbm(x * 0.06f, z * 0.06f, s + 9, 3));
    return h;
}

glm::vec3 WorldTerrain::ColorAt(float x, float z, const glm::vec3& n) const
{
    const WorldTheme& t = m_Theme;
    const unsigned s = t.seed;
    const glm::vec2 p(x, z);
    // Each mix below covers the ones before it, so the order is the priority: snow over rock, over
    // bases, over roads, over dirt.
    glm::vec3 c = glm::mix(t.ground, t.groundAlt, glm::smoothstep(0.35f, 0.7f, Fbm(x * 0.05f, z * 0.05f, s + 11, 4)));
    // Bare patches.
    c = glm::mix(c, t.dirt, 0.8f * glm::smoothstep(0.6f, 0.72f, Fbm(x * 0.08f, z * 0.08f, s + 13, 3)));
    // Worn lanes and streets.
    const float lane = m_Plan.LaneDistance(p);
    const float edgeNoise = (Fbm(x * 0.3f, z * 0.3f, s + 15, 2) - 0.5f) * 2.0f;
    c = glm::mix(c, t.road, 1.0f - glm::smoothstep(2.6f, 4.2f, lane + edgeNoise));
    // Trampled ground in the bases.
    const float dp = glm::length(p - m_Plan.playerBase), de = glm::length(p - m_Plan.enemyBase);
    const float base =
        std::max(1.0f - glm::smoothstep(m_Plan.playerBaseRadius * 0.5f, m_Plan.playerBaseRadius * 0.9f, dp),
                 1.0f - glm::smoothstep(m_Plan.enemyBaseRadius * 0.5f, m_Plan.enemyBaseRadius * 0.9f, de));
    c = glm::mix(c, glm::mix(t.dirt, t.road, 0.5f), base * 0.75f);
    // Rock on the steep sides of the rim.
    const float slope = 1.0f - n.y;
    // Rock starts at a slope of about 28 degrees and is complete at about 46.
    c = glm::mix(c, t.rock, glm::smoothstep(0.12f, 0.3f, slope));
    // Reads the stored field, so it has a meaning only once the constructor has filled it.
    const float h = Height(x, z);
    c = glm::mix(c, t.snowCap, glm::smoothstep(t.snowLine, t.snowLine + 3.0f, h));
    // A little variation everywhere, so large areas do not look painted.
    c *= 0.9f + 0.2f * Fbm(x * 0.6f, z * 0.6f, s + 17, 2);
    return c;
}

MeshData WorldTerrain::BuildMesh() const
{
    MeshData m = m_Field.BuildMesh(7.0f);
    m.colors.resize(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // Positions stay in the grid's own space, counted from its corner; only this copy is
        // shifted to the world coordinates that ColorAt, the plan and the noise work in.
        const glm::vec3 w = m.positions[i] + Origin();
        const glm::vec3 n = m.normals.empty() ? glm::vec3(0, 1, 0) : m.normals[i];
        m.colors[i] = glm::vec4(ColorAt(w.x, w.z, n), 1.0f);
    }
    return m;
}

}  // namespace mg::content

/*
 * Decides where everything in a battle world stands, with random draws seeded from the theme.
 * PlanWorld makes the plan and terrain, builds the prop models, then lets a Placer fill the
 * ground: the two camps go first at fixed spots, town ruins next, and the scattered props last,
 * largest kind first. The Placer's list of taken circles links these steps, since what an earlier
 * step records there keeps later props away. Models must exist before anything is added, because
 * Add indexes them unchecked.
 */
#include "tools/contentgen/gen/WorldBuilder.h"

#include "platform/engine/MathUtil.h"
#include "tools/contentgen/gen/Rng.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>

namespace mg::content {
namespace {

bool IsTree(PropKind k)
{
    return k == PropKind::Pine || k == PropKind::SnowPine || k == PropKind::Broadleaf || k == PropKind::Palm ||
           k == PropKind::DeadTree;
}

bool IsBuilding(PropKind k)
{
    return k == PropKind::Farmhouse || k == PropKind::Adobe || k == PropKind::Bunker || k == PropKind::Cabin ||
           k == PropKind::Ruin;
}

struct Occupied {
    glm::vec2 p;
    float r;
};

// Keeps references to the world and the generator, so both must outlive it, and the plan must be
// filled in before it is constructed.
class Placer {
public:
    Placer(WorldBuild& w, Rng& rng) : m_W(w), m_Rng(rng)
    {
        // Where tanks appear must stay free.
        m_Taken.push_back({w.plan.playerSpawn, 6.0f});
        for (const glm::vec2& m : w.plan.mercenarySpawns)
            m_Taken.push_back({w.plan.playerBase + m, 6.0f});
        for (const glm::vec2& pod : w.plan.spawnPods)
            m_Taken.push_back({w.plan.enemyBase + pod, 7.0f});
    }

    void Reserve(glm::vec2 p, float r) { m_Taken.push_back({p, r}); }

    // Changes nothing; the caller has to follow with Add to claim the spot. With a model radius of
    // 2 at scale 1.5, r is 3, so a colliding prop must stay 6 + 3 + 4.5 = 13.5 from the player
    // spawn.
    bool Fits(glm::vec2 p, const PropModel& m, float scale) const
    {
        const float r = m.radius * scale;
        if (std::abs(p.x) > WorldPlan::kHalf - 6.0f - r || std::abs(p.y) > WorldPlan::kHalf - 6.0f - r)
            return false;
        // Colliding props keep off bases and lanes by a margin that grows with their size; the
        // others may stand right at a base's edge and 2.5 from a lane.
        if (m.collides) {
            if (m_W.plan.InBase(p, r + 3.0f) || m_W.plan.LaneDistance(p) < m.clearance + r * 0.4f)
                return false;
            // The normal's y is the cosine of the slope, so 0.88 turns away ground steeper than
            // about 28 degrees.
            if (m_W.terrain->Normal(p.x, p.y).y < 0.88f)
                return false;
        } else if (m_W.plan.LaneDistance(p) < 2.5f || m_W.plan.InBase(p, 0.0f)) {
            return false;
        }
        // Keep a tank's width free between any two obstacles.
        for (const Occupied& o : m_Taken)
            if (glm::length(o.p - p) < o.r + r + (m.collides ? 4.5f : 0.5f))
                return false;
        return true;
    }

    // Places without asking Fits, which lets PlaceCamps force its fixed pieces in. The spot is
    // recorded as taken, so later Fits calls respect it.
    void Add(PropKind kind, int variant, glm::vec2 p, float yaw, float scale)
    {
        const PropModel& m = m_W.models[size_t(kind)][size_t(variant)];
        glm::vec3 euler(0.0f, yaw, 0.0f);
        float y = m_W.terrain->Height(p.x, p.y);
        if (m.alignToGround) {
            const glm::vec3 n = m_W.terrain->Normal(p.x, p.y);
            const glm::quat tilt = glm::rotation(glm::vec3(0, 1, 0), n);
            // The yaw applies first, about the upright axis, and the tilt then leans the turned
            // prop onto the slope. The other order would turn the lean away from the ground's
            // normal.
            euler = EulerFromQuat(tilt * QuatFromEuler({0, yaw, 0}));
        } else if (IsTree(kind) || kind == PropKind::Rock || kind == PropKind::Boulder) {
            y -= 0.25f;  // rooted a little into the slope
        } else if (IsBuilding(kind) || kind == PropKind::Wreck) {
            // Sit on the lowest corner so nothing floats; the rest goes into the ground.
            const float r = m.radius * scale * 0.7f;
            // The factor 0.7 is close to the cosine of 45 degrees, so the four samples lie about
            // on the model's radius. The centre height takes part in the minimum too.
            for (glm::vec2 d : {glm::vec2(r, r), glm::vec2(-r, r), glm::vec2(r, -r), glm::vec2(-r, -r)})
                y = std::min(y, m_W.terrain->Height(p.x + d.x, p.y + d.y));
            y -= 0.05f;
        }
        m_W.props.push_back({kind, variant, {p.x, y, p.y}, euler, scale});
        m_Taken.push_back({p, m.radius * scale});
    }

    // A town: the shell of a house on most blocks between the streets, square to them.
    void Blocks()
    {
        const auto& ruins = m_W.models[size_t(PropKind::Ruin)];
        if (ruins.empty())
            return;
        // Nine columns by nine rows, as z runs from -84 to 68, with each point shifted by up to
        // 2.5 either way.
        for (float x = -84.0f; x <= 84.0f; x += 21.0f)
            for (float z = -84.0f; z <= 84.0f; z += 19.0f) {
                const glm::vec2 p(x + m_Rng.Range(-2.5f, 2.5f), z + m_Rng.Range(-2.5f, 2.5f));
                const int variant = m_Rng.Int(kPropVariants);
                if (m_Rng.Next() < 0.2f || !Fits(p, ruins[size_t(variant)], 1.0f))
                    continue;
                Add(PropKind::Ruin, variant, p, float(m_Rng.Int(4)) * 90.0f, 1.0f);
            }
    }

    // Up to `count` instances; trees and bushes come in groves.
    void Scatter(const PropMix& mix)
    {
        const bool grove = IsTree(mix.kind) || mix.kind == PropKind::Bush;
        glm::vec2 centre(0.0f);
        int inGrove = 0;
        int placed = 0;
        // Forty tries per wanted prop bound the loop where little room is left: a count of 10 ends
        // after 400 tries, however few were placed.
        for (int attempt = 0; attempt < mix.count * 40 && placed < mix.count; ++attempt) {
            glm::vec2 p;
            if (grove && inGrove > 0) {
                p = centre + glm::vec2(m_Rng.Range(-14.0f, 14.0f), m_Rng.Range(-14.0f, 14.0f));
                // Counts tries, not successes, so a grove on poor ground comes out thin and the
                // next one starts elsewhere.
                --inGrove;
            } else {
                p = glm::vec2(m_Rng.Range(-92.0f, 92.0f), m_Rng.Range(-92.0f, 92.0f));
                if (grove) {
                    // The centre is kept even if the prop itself does not fit there; its followers
                    // may still land around it.
                    centre = p;
                    inGrove = 8;
                }
            }
            const int variant = m_Rng.Int(kPropVariants);
            const float scale = m_Rng.Range(mix.minScale, mix.maxScale);
            const PropModel& m = m_W.models[size_t(mix.kind)][size_t(variant)];
            if (!Fits(p, m, scale))
                continue;
            float yaw = m_Rng.Range(0.0f, 360.0f);
            if (m_W.theme.streets && (IsBuilding(mix.kind) || mix.kind == PropKind::BrickWall))
                yaw = float(m_Rng.Int(4)) * 90.0f;  // a town is built square to its streets
            Add(mix.kind, variant, p, yaw, scale);
            ++placed;
        }
    }

private:
    WorldBuild& m_W;
    Rng& m_Rng;
    std::vector<Occupied> m_Taken;
};

// Mirrors each camp by running side over -1 and 1: the tents stand at -11 with yaw -8 and at 11
// with yaw 8. It has to run before any scattering, because its pieces go in unchecked.
void PlaceCamps(WorldBuild& w, Placer& placer)
{
    const glm::vec2 pb = w.plan.playerBase, eb = w.plan.enemyBase;
    // The player's camp: tents and banners behind the line, sandbags on the flanks.
    for (float side : {-1.0f, 1.0f}) {
        w.camp.push_back({CampKind::Tent, w.Ground(pb + glm::vec2(side * 11.0f, -14.0f)), side * 8.0f});
        w.camp.push_back({CampKind::GreenBanner, w.Ground(pb + glm::vec2(side * 5.0f, -7.0f)), 0.0f});
        placer.Reserve(pb + glm::vec2(side * 11.0f, -14.0f), 3.5f);
        placer.Add(PropKind::SandbagWall, 1, pb + glm::vec2(side * 25.0f, -2.0f), side * 75.0f, 1.0f);
        placer.Add(PropKind::SandbagWall, 2, pb + glm::vec2(side * 18.0f, -14.0f), side * 30.0f, 1.0f);
        placer.Add(PropKind::Crates, 1, pb + glm::vec2(side * 22.0f, 8.0f), side * 15.0f, 1.0f);
    }
    // The enemy base: bunkers and towers at the back, barriers on the wings, fuel and red banners.
    for (float side : {-1.0f, 1.0f}) {
        placer.Add(PropKind::Bunker, 0, eb + glm::vec2(side * 20.0f, 17.0f), 180.0f, 1.0f);
        placer.Add(PropKind::Tower, 0, eb + glm::vec2(side * 36.0f, 14.0f), 0.0f, 1.0f);
        placer.Add(PropKind::ConcreteBarrier, 1, eb + glm::vec2(side * 42.0f, 2.0f), side * 70.0f, 1.0f);
        w.camp.push_back({CampKind::RedBanner, w.Ground(eb + glm::vec2(side * 7.0f, 12.0f)), 180.0f});
        w.camp.push_back({CampKind::FuelTank, w.Ground(eb + glm::vec2(side * 6.0f, 19.0f)), 0.0f});
        placer.Reserve(eb + glm::vec2(side * 6.0f, 19.0f), 3.5f);
        placer.Reserve(eb + glm::vec2(side * 7.0f, 12.0f), 1.0f);
    }
}

}  // namespace

std::string PropMeshPath(const WorldTheme& theme, PropKind kind, int variant)
{
    return "Meshes/Worlds/" + theme.world + "/" + PropName(kind) + "_" + std::to_string(variant);
}

// Banners and the fuel tank ignore the theme, so an empty one will do for them.
std::string CampMeshPath(const WorldTheme& theme, CampKind kind)
{
    switch (kind) {
    case CampKind::Tent: return "Meshes/Worlds/" + theme.world + "/Tent";
    case CampKind::GreenBanner: return "Meshes/Worlds/Common/BannerGreen";
    case CampKind::RedBanner: return "Meshes/Worlds/Common/BannerRed";
    case CampKind::FuelTank: return "Meshes/Worlds/Common/FuelTank";
    }
    return {};
}

std::string TerrainMeshPath(const WorldTheme& theme) { return "Meshes/Worlds/" + theme.world + "/Terrain"; }
std::string GrassMeshPath(const WorldTheme& theme) { return "Meshes/Worlds/" + theme.world + "/Grass"; }

WorldBuild PlanWorld(const WorldTheme& theme, const std::vector<const TankModel*>& wrecks)
{
    WorldBuild w;
    w.theme = theme;
    w.plan = WorldPlan::Make(w.theme);
    w.terrain = std::make_unique<WorldTerrain>(w.theme, w.plan);
    // Builds a kind's variants once, however often the theme lists it. Wrecks are dealt out in
    // turn: with two of them, variant 2 uses the first again; with none, BuildProp gets null.
    auto need = [&](PropKind k) {
        auto& list = w.models[size_t(k)];
        if (!list.empty())
            return;
        for (int v = 0; v < kPropVariants; ++v)
            list.push_back(BuildProp(k, w.theme, v, wrecks.empty() ? nullptr : wrecks[size_t(v) % wrecks.size()]));
    };
    for (const PropMix& mix : w.theme.props)
        need(mix.kind);
    for (PropKind k :
         {PropKind::SandbagWall, PropKind::Crates, PropKind::Bunker, PropKind::Tower, PropKind::ConcreteBarrier})
        need(k);
    Rng rng(w.theme.seed * 977u + 5u);
    Placer placer(w, rng);
    PlaceCamps(w, placer);
    // Big things first, so the small ones fill the gaps.
    std::vector<PropMix> order = w.theme.props;
    // Sizes are compared by variant 0 alone. The stable sort keeps the theme's order between equal
    // radii, so ties do not upset the order of the random draws.
    std::stable_sort(order.begin(), order.end(), [&](const PropMix& a, const PropMix& b) {
        return w.models[size_t(a.kind)][0].radius > w.models[size_t(b.kind)][0].radius;
    });
    // Adds nothing unless the theme lists ruins among its props, since no other step builds their
    // models.
    if (w.theme.streets)
        placer.Blocks();
    for (const PropMix& mix : order)
        placer.Scatter(mix);
    return w;
}

}  // namespace mg::content

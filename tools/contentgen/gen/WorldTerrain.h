#pragma once
// The ground of a battle world: a 240 m square height field (2 m cells) around the 200 m field of
// play, shaped by the theme, flattened under both bases, eased along the lanes between them and
// rising into a rim of hills beyond the bounds; coloured by height, slope and wear.
#include "platform/render/HeightField.h"
#include "tools/contentgen/gen/WorldTheme.h"

#include <glm/vec2.hpp>
#include <vector>

namespace mg::content {

// Where things are, the same in every world: the player's side in the south (-Z), the enemy base in
// the north, so that everyone who spawns unturned faces the enemy's side.
struct WorldPlan {
    static constexpr float kHalf = 100.0f;  // field of play: -100 .. 100 on x and z
    static constexpr float kTerrainHalf = 120.0f;
    static constexpr float kCell = 2.0f;
    static constexpr float kBaseHeight = 0.0f;
    glm::vec2 playerSpawn{0.0f, -74.0f};
    glm::vec2 playerBase{0.0f, -80.0f};
    glm::vec2 enemyBase{0.0f, 76.0f};
    float playerBaseRadius = 26.0f, enemyBaseRadius = 36.0f;
    std::vector<glm::vec2> mercenarySpawns;  // relative to the player base
    std::vector<glm::vec2> spawnPods;        // relative to the enemy base
    std::vector<std::vector<glm::vec2>> lanes;

    static WorldPlan Make(const WorldTheme& theme);
    // Distance from (x, z) to the nearest lane.
    float LaneDistance(glm::vec2 p) const;
    // Inside either base's flattened ground, with `margin` to spare.
    bool InBase(glm::vec2 p, float margin) const;
};

class WorldTerrain {
public:
    WorldTerrain(const WorldTheme& theme, const WorldPlan& plan);

    const HeightField& Field() const { return m_Field; }
    // World coordinates.
    float Height(float x, float z) const
    {
        return m_Field.Sample(x + WorldPlan::kTerrainHalf, z + WorldPlan::kTerrainHalf);
    }
    glm::vec3 Normal(float x, float z) const
    {
        return m_Field.NormalAt(x + WorldPlan::kTerrainHalf, z + WorldPlan::kTerrainHalf);
    }
    // The render mesh in the terrain object's own space (its origin is the grid's -X, -Z corner).
    MeshData BuildMesh() const;
    glm::vec3 Origin() const { return {-WorldPlan::kTerrainHalf, 0.0f, -WorldPlan::kTerrainHalf}; }

private:
    float RawHeight(float x, float z) const;
    glm::vec3 ColorAt(float x, float z, const glm::vec3& normal) const;

    const WorldTheme& m_Theme;
    const WorldPlan& m_Plan;
    HeightField m_Field;
};

}  // namespace mg::content

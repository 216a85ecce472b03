#pragma once
// The look of each battle world: ground colours and relief, the cover it is built from, light, fog
// and sky. The layout (bases, lanes, bounds) is shared; the theme makes each world its own place.
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace mg::content {

enum class PropKind {
    Rock,
    Boulder,
    Pine,
    SnowPine,
    Broadleaf,
    Palm,
    DeadTree,
    Bush,
    Cactus,
    StoneWall,
    SandbagWall,
    ConcreteBarrier,
    BrickWall,
    LogWall,
    TankTrap,
    Farmhouse,
    Adobe,
    Bunker,
    Cabin,
    Ruin,
    Tower,
    Crates,
    Barrels,
    Wreck,
    Crater,
    Rubble
};
inline constexpr int kPropKindCount = int(PropKind::Rubble) + 1;

struct PropMix {
    PropKind kind;
    int count;  // instances scattered over the field
    float minScale, maxScale;
};

struct WorldTheme {
    std::string world;  // "World_01"
    std::string title;  // what the world is called in review pictures
    unsigned seed = 1;
    // Ground.
    glm::vec3 ground{0.35f, 0.45f, 0.22f}, groundAlt{0.45f, 0.5f, 0.25f}, dirt{0.42f, 0.34f, 0.24f};
    glm::vec3 rock{0.45f, 0.44f, 0.42f}, road{0.44f, 0.38f, 0.3f};
    glm::vec3 snowCap{1.0f};  // ground above `snowLine` fades to this
    float snowLine = 1e9f;
    float relief = 3.0f;  // hill height in the field, metres
    float reliefScale = 40.0f;
    float rim = 14.0f;     // height the ground rises to beyond the bounds
    bool dunes = false;    // long wind-blown ridges instead of round hills
    bool streets = false;  // a town grid: flat ground, paved roads
    // Things in the field.
    std::vector<PropMix> props;
    glm::vec3 propStone{0.5f, 0.5f, 0.48f}, propWood{0.42f, 0.3f, 0.2f}, propFoliage{0.22f, 0.4f, 0.18f};
    glm::vec3 propWall{0.62f, 0.58f, 0.52f}, propRoof{0.45f, 0.25f, 0.18f};
    bool snowOnProps = false;
    glm::vec3 grass{0.3f, 0.45f, 0.18f};  // tufts over the open ground
    int grassTufts = 0;
    // Light.
    glm::vec3 sunEuler{45.0f, 30.0f, 0.0f};
    glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
    float sunIntensity = 1.1f;
    glm::vec3 ambient{0.38f, 0.42f, 0.48f};
    glm::vec3 fogColor{0.7f, 0.76f, 0.82f};
    float fogStart = 60.0f, fogEnd = 320.0f;
    glm::vec3 zenith{0.25f, 0.45f, 0.78f}, horizon{0.7f, 0.8f, 0.88f}, skyGround{0.35f, 0.33f, 0.3f};
};

// The four worlds, "World_01" .. "World_04".
std::vector<WorldTheme> WorldThemes();

}  // namespace mg::content

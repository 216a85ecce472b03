#pragma once
// The things a world is furnished with: rocks, trees, walls, houses, wrecks and the bases' pads,
// each a small mesh in its own space (standing on y = 0) with the box that stops tanks.
#include "tools/contentgen/gen/TankModel.h"
#include "tools/contentgen/gen/WorldTheme.h"
#include "platform/render/Image.h"

#include <string>

namespace mg::content {

struct PropModel {
    MeshData mesh;
    bool collides = true;
    BoxShape collider;           // local, before the instance's scale
    float radius = 2.0f;         // footprint, for spacing
    float clearance = 6.0f;      // distance kept from the lanes' centre lines
    bool alignToGround = false;  // lies flat on the slope (craters) instead of standing upright
};

inline constexpr int kPropVariants = 3;
std::string PropName(PropKind kind);
// `wreckSource` gives the wrecks their shape (a tank model, burnt out).
PropModel BuildProp(PropKind kind, const WorldTheme& theme, int variant, const TankModel* wreckSource);

// Grass over the open ground, as one mesh in world space (one draw for the whole field).
class WorldTerrain;
struct WorldPlan;
MeshData BuildGrass(const WorldTheme& theme, const WorldPlan& plan, const WorldTerrain& terrain);

// Base furniture.
MeshData BuildSpawnPod();      // the enemy's hexagonal landing pad
MeshData BuildSpawnPodGlow();  // its lit rim, drawn with emission
MeshData BuildAllyPad();       // a mercenary's parking pad, painted by PaintAllyPad
Image PaintAllyPad();
PropModel BuildTent(const WorldTheme& theme);
PropModel BuildBanner(glm::vec3 cloth);
PropModel BuildFuelTank();

}  // namespace mg::content

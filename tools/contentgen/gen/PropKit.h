#pragma once
// What the prop builders share: poses, baked ground shading, noisy lumps for stones and foliage, and
// the finishing step that packs a mesh with its collider. Each builder makes one kind of prop.
#include "tools/contentgen/gen/MeshKit.h"
#include "tools/contentgen/gen/Rng.h"
#include "tools/contentgen/gen/WorldProps.h"

#include <glm/gtc/constants.hpp>

namespace mg::content::props {

inline constexpr float kPi = glm::pi<float>();

glm::mat4 Pose(const glm::vec3& at, float yawDeg = 0, float pitchDeg = 0, float rollDeg = 0);
// Darker toward the ground, and on faces turned down.
MeshKit::ShadeFn GroundShade(float height);
// A geodesic ball pushed about by noise; faces whose top is above a quarter of its height take
// `snow` when one is given.
void Lump(MeshKit& kit, const glm::vec3& centre, const glm::vec3& radii, float roughness, uint32_t seed,
          const glm::vec3& color, const glm::vec3* snow = nullptr);
PropModel Finish(MeshKit& kit, const glm::vec3& colliderSize, float colliderY, float radius, float clearance,
                 bool collides = true);

// Nature (WorldNature.cpp).
PropModel Rock(const WorldTheme& th, int variant, bool boulder);
PropModel Pine(const WorldTheme& th, int variant, bool snowy);
PropModel Broadleaf(const WorldTheme& th, int variant);
PropModel Palm(const WorldTheme& th, int variant);
PropModel DeadTree(const WorldTheme& th, int variant);
PropModel Bush(const WorldTheme& th, int variant);
PropModel Cactus(const WorldTheme& th, int variant);
PropModel Crater(const WorldTheme& th, int variant);
PropModel Rubble(const WorldTheme& th, int variant);

// Walls and defences (WorldDefences.cpp).
PropModel StoneWall(const WorldTheme& th, int variant);
PropModel Sandbags(const WorldTheme& th, int variant);
PropModel Barrier(const WorldTheme& th, int variant);
PropModel BrickWall(const WorldTheme& th, int variant);
PropModel LogWall(const WorldTheme& th, int variant);
PropModel TankTrap(const WorldTheme& th, int variant);
PropModel Crates(const WorldTheme& th, int variant);
PropModel Barrels(const WorldTheme& th, int variant);
PropModel Wreck(int variant, const TankModel* source);

// Buildings (WorldBuildings.cpp).
PropModel Farmhouse(const WorldTheme& th, int variant);
PropModel Adobe(const WorldTheme& th, int variant);
PropModel Bunker(const WorldTheme& th, int variant);
PropModel Cabin(const WorldTheme& th, int variant);
PropModel Ruin(const WorldTheme& th, int variant);
PropModel Tower(const WorldTheme& th, int variant);

}  // namespace mg::content::props

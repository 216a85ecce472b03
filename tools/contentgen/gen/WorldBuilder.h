#pragma once
// Plans one battle world (where every rock, tree and house stands) and writes it as a scene layout.
#include "tools/contentgen/gen/WorldProps.h"
#include "tools/contentgen/gen/WorldTerrain.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace mg::content {

struct PlacedProp {
    PropKind kind;
    int variant = 0;
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    float scale = 1.0f;
};

// Base furniture that is not one of the theme's props.
enum class CampKind { Tent, GreenBanner, RedBanner, FuelTank };
struct PlacedCamp {
    CampKind kind;
    glm::vec3 position{0.0f};
    float yaw = 0;
};

struct WorldBuild {
    WorldTheme theme;
    WorldPlan plan;
    std::unique_ptr<WorldTerrain> terrain;
    std::vector<PlacedProp> props;
    std::vector<PlacedCamp> camp;
    std::array<std::vector<PropModel>, kPropKindCount> models;  // per PropKind, its variants

    glm::vec3 Ground(glm::vec2 p) const { return {p.x, terrain->Height(p.x, p.y), p.y}; }
};

// `wreck` shapes the burnt-out tanks.
WorldBuild PlanWorld(const WorldTheme& theme, const std::vector<const TankModel*>& wrecks);

std::string PropMeshPath(const WorldTheme& theme, PropKind kind, int variant);
std::string CampMeshPath(const WorldTheme& theme, CampKind kind);
inline constexpr std::string_view kSpawnPodMesh = "Meshes/Worlds/Common/SpawnPod";
inline constexpr std::string_view kSpawnPodGlowMesh = "Meshes/Worlds/Common/SpawnPodGlow";
inline constexpr std::string_view kAllyPadMesh = "Meshes/Worlds/Common/AllyPad";
inline constexpr std::string_view kGroundTexture = "Textures/Worlds/GroundDetail";
inline constexpr std::string_view kWreckTexture = "Textures/Worlds/Wreck";
inline constexpr std::string_view kAllyPadTexture = "Textures/Worlds/AllyPad";
std::string TerrainMeshPath(const WorldTheme& theme);
std::string GrassMeshPath(const WorldTheme& theme);

std::string WorldLayoutJson(const WorldBuild& world);

// The title scene's backdrop (template "Scenes/TitleBackdrop"): one world's ground and what stands in
// view of the title camera, at dusk, without colliders or navigation, so the title starts fast.
// resources/Scenes/Title.json puts the camera and the tanks where these say.
inline constexpr std::string_view kTitleBackdrop = "Scenes/TitleBackdrop";
inline constexpr std::string_view kTitleWorld = "World_01";
inline constexpr glm::vec3 kTitleEye{-2.2f, 2.4f, -97.1f};  // the camera, halfway through its drift
inline constexpr glm::vec3 kTitleLook{2.25f, 2.4f, -60.0f};
inline constexpr float kTitleViewRange = 110.0f, kTitleShadowRange = 40.0f;
inline constexpr glm::vec3 kTitleTanks[] = {{3.2f, 0.0f, -86.0f}, {-5.5f, 0.0f, -80.0f}, {1.5f, 0.0f, -68.0f}};
inline constexpr glm::vec3 kTitleSunEuler{17.0f, 72.0f, 0.0f};
std::string TitleBackdropJson(const WorldBuild& world);

}  // namespace mg::content

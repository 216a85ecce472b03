#pragma once
// Turns built tank models into resources: part meshes, liveries and the four kinds of templates
// (lobby, player, friend, enemy) and the wreck, with the part names the battle code finds (ContentNames.h).
#include "tools/contentgen/gen/OutputFiles.h"
#include "tools/contentgen/gen/TankModel.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mg::content {

// The catalogue model each enemy type drives, weakest first.
inline constexpr std::array<std::string_view, 8> kEnemyModels = {"Thistle",    "Sproutling", "Quillhide", "Thornback",
                                                                 "Mirewalker", "Ironroot",   "Mosshorn",  "Oldgrowth"};

std::string MeshPath(std::string_view model, std::string_view part);  // "Meshes/Tanks/<model>/<part>"
std::string LiveryPath(std::string_view model, bool enemy);           // "Textures/Tanks/<model>[_Enemy]"
inline constexpr std::string_view kTrackTexture = "Textures/Tanks/Track";
inline constexpr std::string_view kMarkingsTexture = "Textures/Tanks/Markings";

// Where a lobby model stands so that the viewer rig (ContentNames.h) frames it.
struct LobbyPlacement {
    glm::vec3 position{0.0f};
    float yaw = 0;
};
LobbyPlacement PlaceForLobby(const TankGeometry& geometry);

// The JSON text of each template.
std::string LobbyTemplate(const TankDesc& desc, const TankModel& model);
std::string PlayerTemplate(const TankDesc& desc, const TankModel& model);
std::string FriendTemplate(const TankDesc& desc, const TankModel& model);
std::string EnemyTemplate(const TankDesc& desc, const TankModel& model, int type);
// The navigation agent a tank's AI follows ("Tanks/Navigator"), sized for the widest of the models.
std::string NavigatorTemplate(const std::vector<TankModel>& models);
// What every battle template of the model leaves where it dies ("Tanks/Wreck/<model>").
std::string WreckTemplate(const TankDesc& desc, const TankModel& model);

// Meshes (the shared ones, and the enemy markings when `enemy`) and the livery of one model.
bool WriteTankMeshes(OutputFiles& out, const TankDesc& desc, const TankModel& model);
bool WriteEnemyMarkings(OutputFiles& out, const TankDesc& enemyDesc, const TankModel& enemyModel);

}  // namespace mg::content

#pragma once
// The names the battle and lobby code find in the generated content: resource paths of the tank
// templates and worlds, part names inside a tank, and object names inside a world.
//
// Axis convention of every tank template (engine axes: +X right, +Y up, +Z forward, left-handed):
// - The root stands on the ground at its origin (y = 0 is the bottom of the tracks), nose along +Z.
// - "Turret" turns about its local +Y (yaw); its rest rotation is (0, 0, 0).
// - "MainGun" sits at the gun trunnion inside the turret. Its local +Y runs along the barrel toward
//   the breech, so the follow camera that trails the gun's up axis sits behind the barrel; the muzzle
//   points along its local -Y and its local +Z points up. Rest local rotation (270, 0, 0). The gun
//   elevates about its local X: the muzzle rises as the Euler x angle falls below 270, so an elevation
//   of e degrees is the local Euler angles (270 - e, 0, 0); manual aim subtracts the elevation from the
//   rest angles (-10 to 45 degrees).
// - The launchers "75mmCannon" (at the muzzle, under MainGun) and "7mmMachinegun" (coaxial, under the
//   turret) fire along their own +Z; at rest both look along the tank's +Z with +Y up.
#include <array>
#include <string>
#include <string_view>

namespace mg::content {

// Parts of a tank template, in hierarchy order below the root.
inline constexpr std::string_view kHull = "Hull";
inline constexpr std::string_view kRunningGear = "RunningGear";
inline constexpr std::string_view kTracks = "Tracks";  // its renderer's texture offset scrolls the tracks
inline constexpr std::string_view kTurret = "Turret";
inline constexpr std::string_view kMainGun = "MainGun";
inline constexpr std::string_view kCannon = "75mmCannon";
inline constexpr std::string_view kMachineGun = "7mmMachinegun";
inline constexpr std::string_view kGunSight = "FPSView";  // camera child of the cannon, player tanks only
inline constexpr std::string_view kHudAnchor = "HUD_Pos_Cube";
inline constexpr std::string_view kMarkings = "Markings";
inline constexpr std::string_view kWeakSpotEngine = "WeakSpot_Engine";
inline constexpr std::string_view kWeakSpotRing = "WeakSpot_TurretRing";

// Tags a battle tank carries.
inline constexpr std::string_view kTagPlayer = "Player";
inline constexpr std::string_view kTagFriend = "Friend";
inline constexpr std::string_view kTagEnemy = "Enemy";

// "Tanks/Lobby/<model>", "Tanks/Player/<model>", "Tanks/Friend/<model>_AI_Friend".
std::string LobbyTemplatePath(std::string_view model);
std::string PlayerTemplatePath(std::string_view model);
std::string FriendTemplatePath(std::string_view model);

// The enemy types 0..7 in rising strength: "Tanks/Enemy/Enemy_0" .. "Tanks/Enemy/Enemy_7".
inline constexpr int kEnemyTypeCount = 8;
std::string EnemyTemplatePath(int type);

// Root object names: "<model>_Lobby", "<model>_Player", "<model>_AI_Friend", "<model>_Enemy_<type>".
// The part before the first "_" is always the catalogue name.
std::string LobbyRootName(std::string_view model);
std::string PlayerRootName(std::string_view model);
std::string FriendRootName(std::string_view model);
std::string EnemyRootName(std::string_view model, int type);

// Battle worlds: the scene names and their layouts "Scenes/World_01" .. "Scenes/World_04".
inline constexpr int kWorldCount = 4;
inline constexpr std::array<std::string_view, kWorldCount> kWorldNames = {"World_01", "World_02", "World_03",
                                                                          "World_04"};
std::string WorldLayoutPath(std::string_view world);
// The world's navigation mesh: "Navigation/World_01" (file Navigation/World_01.nav).
std::string WorldNavMeshPath(std::string_view world);

// Objects of a world layout.
inline constexpr std::string_view kPlayerSpawn = "PlayerSpawn";
inline constexpr std::string_view kEnemyBase = "EnemyBase";    // tag "EnemyBase"; children SpawnPod_0..
inline constexpr std::string_view kPlayerBase = "PlayerBase";  // tag "PlayerBase"; MercenarySpawn_0..3
inline constexpr std::string_view kTagEnemyBase = "EnemyBase";
inline constexpr std::string_view kTagPlayerBase = "PlayerBase";
inline constexpr int kMercenarySlots = 4;
std::string SpawnPodName(int index);         // "SpawnPod_<i>"
std::string MercenarySpawnName(int slot);    // "MercenarySpawn_<i>"
inline constexpr std::string_view kBounds = "Bounds";
inline constexpr std::string_view kNavigation = "Navigation";

// The lobby viewer's rig, which the "Tanks/Lobby/" placements are made for: the camera is a child of
// the pivot "TankFocus_Cube" at this local position and rotation, with this vertical field of view.
// At the default pivot pose (5.8, 5, 1.9) the tank stands on the floor (y = 0) centred on the pivot's
// vertical axis, so the automatic turn keeps it framed.
inline constexpr float kLobbyCameraLocal[3] = {-0.4f, 0.0f, -16.6f};
inline constexpr float kLobbyCameraEuler[3] = {12.5f, 2.0f, 0.0f};
inline constexpr float kLobbyCameraFov = 40.0f;
inline constexpr float kLobbyPivotDefault[3] = {5.8f, 5.0f, 1.9f};

}  // namespace mg::content

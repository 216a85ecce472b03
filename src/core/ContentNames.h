#pragma once
// The names the lobby, the battle and the content build share for the generated content: resource
// paths of the tank templates and worlds, part names inside a tank, and object names inside a world.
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

struct ContentNames {
    // Parts of a tank template, in hierarchy order below the root.
    static constexpr std::string_view HULL = "Hull";
    static constexpr std::string_view RUNNING_GEAR = "RunningGear";
    static constexpr std::string_view TRACKS = "Tracks";  // its renderer's texture offset scrolls the tracks
    static constexpr std::string_view TURRET = "Turret";
    static constexpr std::string_view MAIN_GUN = "MainGun";
    static constexpr std::string_view CANNON = "75mmCannon";
    static constexpr std::string_view MACHINE_GUN = "7mmMachinegun";
    static constexpr std::string_view GUN_SIGHT = "FPSView";  // camera child of the cannon, player tanks only
    static constexpr std::string_view HUD_ANCHOR = "HUD_Pos_Cube";
    static constexpr std::string_view MARKINGS = "Markings";
    static constexpr std::string_view WEAK_SPOT_ENGINE = "WeakSpot_Engine";
    static constexpr std::string_view WEAK_SPOT_RING = "WeakSpot_TurretRing";
    // A wreck's effects, children of its root.
    static constexpr std::string_view WRECK_FIRE = "Fire";
    static constexpr std::string_view WRECK_SMOKE = "Smoke";
    static constexpr std::string_view WRECK_BLAST = "Blast";

    // Tags a battle tank carries.
    static constexpr std::string_view TAG_PLAYER = "Player";
    static constexpr std::string_view TAG_FRIEND = "Friend";
    static constexpr std::string_view TAG_ENEMY = "Enemy";

    // "Tanks/Lobby/<model>", "Tanks/Player/<model>", "Tanks/Friend/<model>_AI_Friend".
    static std::string LobbyTemplatePath(std::string_view model);
    static std::string PlayerTemplatePath(std::string_view model);
    static std::string FriendTemplatePath(std::string_view model);

    // The enemy types 0..7 in rising strength: "Tanks/Enemy/Enemy_0" .. "Tanks/Enemy/Enemy_7".
    static constexpr int ENEMY_TYPE_COUNT = 8;
    static std::string EnemyTemplatePath(int type);
    // What a battle tank leaves when it dies, one per model: "Tanks/Wreck/<model>".
    static std::string WreckTemplatePath(std::string_view model);
    // The navigation agent every battle tank's AI follows.
    static constexpr std::string_view NAVIGATOR_TEMPLATE = "Tanks/Navigator";

    // Root object names: "<model>_Lobby", "<model>_Player", "<model>_AI_Friend", "<model>_Enemy_<type>",
    // "<model>_Wreck". The part before the first "_" is always the catalogue name.
    static std::string LobbyRootName(std::string_view model);
    static std::string PlayerRootName(std::string_view model);
    static std::string FriendRootName(std::string_view model);
    static std::string EnemyRootName(std::string_view model, int type);
    static std::string WreckRootName(std::string_view model);

    // Battle worlds: the scene names and their layouts "Scenes/World_01" .. "Scenes/World_04".
    static constexpr int WORLD_COUNT = 4;
    static constexpr std::array<std::string_view, WORLD_COUNT> WORLD_NAMES = {"World_01", "World_02", "World_03",
                                                                              "World_04"};
    static std::string WorldLayoutPath(std::string_view world);
    // The world's navigation mesh: "Navigation/World_01" (file Navigation/World_01.nav).
    static std::string WorldNavMeshPath(std::string_view world);

    // Objects of a world layout.
    static constexpr std::string_view PLAYER_SPAWN = "PlayerSpawn";
    static constexpr std::string_view ENEMY_BASE = "EnemyBase";    // tag "EnemyBase"; children SpawnPod_0..
    static constexpr std::string_view PLAYER_BASE = "PlayerBase";  // tag "PlayerBase"; MercenarySpawn_0..3
    static constexpr std::string_view TAG_ENEMY_BASE = "EnemyBase";
    static constexpr std::string_view TAG_PLAYER_BASE = "PlayerBase";
    static constexpr int MERCENARY_SLOTS = 4;
    static std::string SpawnPodName(int index);       // "SpawnPod_<i>"
    static std::string MercenarySpawnName(int slot);  // "MercenarySpawn_<i>"
    static constexpr std::string_view BOUNDS = "Bounds";
    static constexpr std::string_view NAVIGATION = "Navigation";

    // The lobby viewer's rig, which the "Tanks/Lobby/" placements are made for: the camera is a child of
    // the pivot "TankFocus_Cube" at this local position and rotation, with this vertical field of view.
    // At the default pivot pose (5.8, 5, 1.9) the tank stands on the floor (y = 0) centred on the pivot's
    // vertical axis, so the automatic turn keeps it framed.
    static constexpr std::array<float, 3> LOBBY_CAMERA_LOCAL = {-0.4f, 0.0f, -16.6f};
    static constexpr std::array<float, 3> LOBBY_CAMERA_EULER = {12.5f, 2.0f, 0.0f};
    static constexpr float LOBBY_CAMERA_FOV = 40.0f;
    static constexpr std::array<float, 3> LOBBY_PIVOT_DEFAULT = {5.8f, 5.0f, 1.9f};
};

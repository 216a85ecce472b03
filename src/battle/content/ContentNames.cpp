/*
 * Builds resource paths and object names by joining strings. Nothing is checked against the
 * catalogue or the files, so callers must pass a bare model or world name. Numbers are written
 * without padding: type 3 gives "Tanks/Enemy/Enemy_3".
 */
#include "battle/content/ContentNames.h"

namespace mg::content {

namespace {
// Reserves the full length once, so the appends need not reallocate; an empty third piece adds
// nothing.
std::string Join(std::string_view a, std::string_view b, std::string_view c = {})
{
    std::string s;
    s.reserve(a.size() + b.size() + c.size());
    s.append(a).append(b).append(c);
    return s;
}
}  // namespace

std::string LobbyTemplatePath(std::string_view model) { return Join("Tanks/Lobby/", model); }
std::string PlayerTemplatePath(std::string_view model) { return Join("Tanks/Player/", model); }
std::string FriendTemplatePath(std::string_view model) { return Join("Tanks/Friend/", model, "_AI_Friend"); }
std::string EnemyTemplatePath(int type) { return "Tanks/Enemy/Enemy_" + std::to_string(type); }

std::string LobbyRootName(std::string_view model) { return Join(model, "_Lobby"); }
std::string PlayerRootName(std::string_view model) { return Join(model, "_Player"); }
std::string FriendRootName(std::string_view model) { return Join(model, "_AI_Friend"); }
// The temporary from to_string lives until Join returns, so the view of it stays valid.
// "Sproutling" with type 3 gives "Sproutling_Enemy_3".
std::string EnemyRootName(std::string_view model, int type) { return Join(model, "_Enemy_", std::to_string(type)); }

std::string WorldLayoutPath(std::string_view world) { return Join("Scenes/", world); }
std::string WorldNavMeshPath(std::string_view world) { return Join("Navigation/", world); }

std::string SpawnPodName(int index) { return "SpawnPod_" + std::to_string(index); }
std::string MercenarySpawnName(int slot) { return "MercenarySpawn_" + std::to_string(slot); }

}  // namespace mg::content

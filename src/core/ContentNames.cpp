/*
 * Builds the resource paths and object names of generated content by joining fixed prefixes and
 * suffixes to a model, world or number. The functions are pure and check nothing: the argument
 * goes into the result as given, so builders and users of the content agree only if both call
 * these.
 */
#include "core/ContentNames.h"

namespace {

// Sizes the buffer for all three parts first, so the appends need no further growth; the third
// part may be left out.
std::string Join(std::string_view a, std::string_view b, std::string_view c = {})
{
    std::string s;
    s.reserve(a.size() + b.size() + c.size());
    s.append(a).append(b).append(c);
    return s;
}

}  // namespace

std::string ContentNames::LobbyTemplatePath(std::string_view model) { return Join("Tanks/Lobby/", model); }
std::string ContentNames::PlayerTemplatePath(std::string_view model) { return Join("Tanks/Player/", model); }
std::string ContentNames::FriendTemplatePath(std::string_view model)
{
    return Join("Tanks/Friend/", model, "_AI_Friend");
}
std::string ContentNames::EnemyTemplatePath(int type) { return "Tanks/Enemy/Enemy_" + std::to_string(type); }
std::string ContentNames::WreckTemplatePath(std::string_view model) { return Join("Tanks/Wreck/", model); }

std::string ContentNames::LobbyRootName(std::string_view model) { return Join(model, "_Lobby"); }
std::string ContentNames::PlayerRootName(std::string_view model) { return Join(model, "_Player"); }
std::string ContentNames::FriendRootName(std::string_view model) { return Join(model, "_AI_Friend"); }
std::string ContentNames::EnemyRootName(std::string_view model, int type)
{
    // The number's temporary string lives until the full expression ends, so the view Join
    // receives stays valid while it copies.
    return Join(model, "_Enemy_", std::to_string(type));
}

std::string ContentNames::WreckRootName(std::string_view model) { return Join(model, "_Wreck"); }

std::string ContentNames::WorldLayoutPath(std::string_view world) { return Join("Scenes/", world); }
std::string ContentNames::WorldNavMeshPath(std::string_view world) { return Join("Navigation/", world); }

// The index is written in plain decimal without padding: 3 gives "SpawnPod_3".
std::string ContentNames::SpawnPodName(int index) { return "SpawnPod_" + std::to_string(index); }
std::string ContentNames::MercenarySpawnName(int slot) { return "MercenarySpawn_" + std::to_string(slot); }

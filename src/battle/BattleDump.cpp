#include "battle/BattleDump.h"

#include "battle/BattleLog.h"
#include "battle/Tank.h"
#include "battle/TankLauncher.h"
#include "battle/TankGame.h"
#include "core/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavHash.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/Weapons.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <variant>

namespace {

using Json = nlohmann::ordered_json;

// Three decimals keep the lines readable; the hash sees every bit.
double Rounded(float v) { return std::round(double(v) * 1000.0) / 1000.0; }

struct BattleView {
    mg::Scene& scene;
    DataManager& data;
    BattleLog& log;
};

// PlayData by field, in its own order.
using PlayMember = std::variant<int32_t PlayData::*, bool PlayData::*, float PlayData::*,
                                std::array<bool, PlayerTank::MAX_INVENTORY_ITEMS> PlayData::*>;
const std::pair<const char*, PlayMember> kPlayFields[] = {
    {"m_nTotalEnemySpawnCount", &PlayData::m_nTotalEnemySpawnCount},
    {"m_nEnemySpawnCount", &PlayData::m_nEnemySpawnCount},
    {"m_nEnemyDestructCount", &PlayData::m_nEnemyDestructCount},
    {"m_nTotalFriendSpawnCount", &PlayData::m_nTotalFriendSpawnCount},
    {"m_nFriendSpawnCount", &PlayData::m_nFriendSpawnCount},
    {"m_nFriendDestructCount", &PlayData::m_nFriendDestructCount},
    {"m_bZoom", &PlayData::m_bZoom},
    {"m_bUsedInvenItem", &PlayData::m_bUsedInvenItem},
    {"m_fLoading", &PlayData::m_fLoading},
    {"m_nBattle", &PlayData::m_nBattle},
    {"m_nWave", &PlayData::m_nWave},
    {"m_bWaveStart", &PlayData::m_bWaveStart},
    {"m_nStage", &PlayData::m_nStage},
    {"m_fVoiceDamage", &PlayData::m_fVoiceDamage},
    {"m_bVoiceDamage", &PlayData::m_bVoiceDamage},
    {"m_fVoiceMove", &PlayData::m_fVoiceMove},
    {"m_bVoiceNove", &PlayData::m_bVoiceNove},
    {"m_fVoiceRoger", &PlayData::m_fVoiceRoger},
    {"m_bVoiceRoger", &PlayData::m_bVoiceRoger},
    {"m_fVoiceReload", &PlayData::m_fVoiceReload},
    {"m_bVoiceReload", &PlayData::m_bVoiceReload},
    {"m_nScore", &PlayData::m_nScore},
    {"m_nKills", &PlayData::m_nKills},
    {"m_nHit", &PlayData::m_nHit},
    {"m_nTime", &PlayData::m_nTime},
    {"m_nShoot", &PlayData::m_nShoot},
    {"m_nGolds", &PlayData::m_nGolds},
    {"m_nGems", &PlayData::m_nGems},
};

Json PlayJson(const BattleView& v)
{
    const PlayData& play = v.data.GetPlayData();
    Json out = Json::object();
    for (const auto& [name, member] : kPlayFields)
        std::visit(
            [&, name = name](auto field) {
                using Field = std::remove_cvref_t<decltype(play.*field)>;
                if constexpr (std::is_same_v<Field, float>) {
                    out[name] = Rounded(play.*field);
                } else if constexpr (std::is_same_v<Field, std::array<bool, PlayerTank::MAX_INVENTORY_ITEMS>>) {
                    Json set = Json::array();  // the indices taken in
                    for (size_t i = 0; i < (play.*field).size(); ++i)
                        if ((play.*field)[i])
                            set.push_back(i);
                    out[name] = set;
                } else {
                    out[name] = play.*field;
                }
            },
            member);
    return out;
}

// A tank's AI: on or off, what it attacks (a ref, null for nothing) and where its plan takes it.
Json AIJson(const BattleLog::TankState::AI& ai)
{
    return Json{
        {"on", ai.on},
        {"currentTarget", ai.currentTarget.empty() ? Json() : Json(ai.currentTarget)},
        {"aiMoveState", ai.aiMoveState},
        {"aiTime", Rounded(ai.aiTime)},
        {"positionAround", {Rounded(ai.positionAround.x), Rounded(ai.positionAround.y), Rounded(ai.positionAround.z)}}};
}

Json TanksJson(const BattleView& v)
{
    Json out = Json::array();
    for (const BattleLog::TankState& t : v.log.Tanks()) {
        out.push_back(Json{{"ref", t.ref},
                           {"name", t.name},
                           {"catalogue", t.catalogue},
                           {"tag", t.tag},
                           {"m_nID", t.nID},
                           {"m_nTier", t.nTier},
                           {"HP", t.HP},
                           {"MaxHP", t.MaxHP},
                           {"TankSpeed", Rounded(t.TankSpeed)},
                           {"TurretSpeed", Rounded(t.TurretSpeed)},
                           {"pos", {Rounded(t.pos.x), Rounded(t.pos.y), Rounded(t.pos.z)}},
                           {"up", Rounded(t.up)},
                           {"turretYaw", Rounded(t.turretYaw)},
                           {"alive", t.alive}});
        if (t.ai)
            out.back()["ai"] = AIJson(*t.ai);
    }
    return out;
}

Json SoundsJson(const BattleView& v)
{
    Json out = Json::object();
    for (const auto& [path, times] : v.log.Sounds())
        out[path] = times;
    return out;
}

// Each live tank's guns by its ref, in the weapons component's order.
Json LaunchersJson(const BattleView& v)
{
    Json out = Json::object();
    for (const BattleLog::TankState& t : v.log.Tanks()) {
        const Tank* tank = t.alive ? v.log.Find(t.ref) : nullptr;
        if (!tank || !tank->weapon)
            continue;
        const mg::Weapons& weapons = *tank->weapon;
        Json guns = Json::array();
        for (int i = 0; i < weapons.Count(); ++i) {
            const mg::Launcher* launcher = weapons.At(i);
            const TankLauncher* gun = launcher ? launcher->Owner().GetComponent<TankLauncher>() : nullptr;
            if (!gun)
                continue;
            guns.push_back(Json{{"name", launcher->Name()},
                                {"m_nTankID", gun->m_nTankID},
                                {"m_bMine", gun->m_bMine},
                                {"m_bCannon", gun->m_bCannon},
                                {"m_fDamage", Rounded(gun->m_fDamage)},
                                {"m_fAccuracy", Rounded(gun->m_fAccuracy)},
                                {"reload", Rounded(launcher->Settings().reloadTime)},
                                {"spread", Rounded(launcher->Settings().spread)},
                                {"ammo", launcher->Ammo()},
                                {"current", weapons.CurrentIndex() == i}});
        }
        out[t.ref] = guns;
    }
    return out;
}

// Shots in flight.
Json ProjectilesJson(const BattleView& v)
{
    int n = 0;
    for (const mg::Projectile* projectile : v.scene.Live<mg::Projectile>())
        n += projectile->Flying() ? 1 : 0;
    return n;
}

// The line's keys in order: a new key is one row here.
const std::pair<const char*, Json (*)(const BattleView&)> kKeys[] = {
    {"m_nGameState", [](const BattleView& v) -> Json { return v.data.m_nGameState; }},
    {"m_nBattleMode", [](const BattleView& v) -> Json { return v.data.m_nBattleMode; }},
    {"timescale", [](const BattleView&) -> Json { return mg::Registry::Current().Get<mg::Time>().TimeScale(); }},
    {"PlayerScore", [](const BattleView&) -> Json { return mg::Registry::Current().Get<TankGame>().PlayerScore; }},
    {"play", PlayJson},
    {"tanks", TanksJson},
    {"sounds", SoundsJson},
    {"launchers", LaunchersJson},
    {"projectiles", ProjectilesJson},
};

void HashObject(const mg::Transform& t, mg::NavHash& h)
{
    const mg::GameObject& o = t.Owner();
    if (o.IsDestroyed())
        return;
    h.Add(o.Name().data(), o.Name().size());
    h.Add(o.ActiveSelf());
    const glm::vec3 p = t.Position();
    const glm::quat q = t.Rotation();
    h.Add(p);
    h.Add(q);
    for (const mg::Transform* child : t.Children())
        HashObject(*child, h);
}

std::string StateHash(const mg::Scene& scene, const std::string& keys)
{
    mg::NavHash h;
    h.Add(keys.data(), keys.size());
    for (const mg::Transform* root : scene.Roots())
        HashObject(*root, h);
    mg::Random draws = mg::Registry::Current().Get<mg::Random>();  // a copy: the next draw, not taken
    h.Add(draws.Next());
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h.Value()));
    return hex;
}

}  // namespace

std::string DumpBattle(mg::Scene& scene)
{
    const BattleView view{scene, DataManager::Instance(), BattleLog::Of(scene)};
    Json battle = Json::object();
    for (const auto& [name, write] : kKeys)
        battle[name] = write(view);
    battle["hash"] = StateHash(scene, battle.dump());
    return Json{{"battle", battle}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

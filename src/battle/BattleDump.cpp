/*
 * Turns a running battle into one JSON line, into single numbers for scripts and into a hash for
 * comparing runs. DumpBattle bundles the scene, the data manager and the log into a BattleView,
 * then walks two key tables whose functions each write one value. The hash is made last, because
 * it takes in the text of all the other keys. BattleStat reuses the scene keys and the PlayData
 * table and needs no scene, while SceneHash uses the hashing part alone.
 */
#include "battle/BattleDump.h"

#include "battle/BattleLog.h"
#include "battle/TankCamera.h"
#include "battle/TankController.h"
#include "battle/TankHUD.h"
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
#include "platform/render/Camera.h"
#include "platform/window/Screen.h"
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

// Holds references only, so it must not outlive the call that made it. The log is not const
// because reading its tanks or sounds first brings them up to date.
struct BattleView {
    mg::Scene& scene;
    DataManager& data;
    BattleLog& log;
};

// PlayData by field, in its own order.
using PlayMember = std::variant<int32_t PlayData::*, bool PlayData::*, float PlayData::*,
                                std::array<bool, PlayerTank::MAX_INVENTORY_ITEMS> PlayData::*>;
// One row here puts a field into both the dump and BattleStat. A field of a type that PlayMember
// does not list needs a new alternative there, and PlayJson must then be able to write it.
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

// Visits each member pointer in table order, so the keys come out in the order of kPlayFields.
Json PlayJson(const BattleView& v)
{
    const PlayData& play = v.data.GetPlayData();
    Json out = Json::object();
    for (const auto& [name, member] : kPlayFields)
        std::visit(
            [&, name = name](auto field) {
                using Field = std::remove_cvref_t<decltype(play.*field)>;
                // The branch is picked at compile time because the lambda is instantiated for
                // every alternative of PlayMember, and Rounded would not compile for the array.
                if constexpr (std::is_same_v<Field, float>) {
                    out[name] = Rounded(play.*field);
                } else if constexpr (std::is_same_v<Field, std::array<bool, PlayerTank::MAX_INVENTORY_ITEMS>>) {
                    // With flags 0 and 2 set this gives [0,2]; with none set it stays an empty
                    // array, not null.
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
    // The JSON library reads a brace list as an object when each element is a pair that starts
    // with a string, and as an array otherwise. The three numbers of positionAround therefore
    // become an array inside the object.
    return Json{
        {"on", ai.on},
        {"currentTarget", ai.currentTarget.empty() ? Json() : Json(ai.currentTarget)},
        {"aiMoveState", ai.aiMoveState},
        {"aiTime", Rounded(ai.aiTime)},
        {"positionAround", {Rounded(ai.positionAround.x), Rounded(ai.positionAround.y), Rounded(ai.positionAround.z)}}};
}

// Rows follow the log's order, and a tank that is gone keeps its row with the values last read
// from it.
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
        // A tank without an AI component has no "ai" key at all, whereas an AI without a target
        // has the key with a null currentTarget.
        if (t.ai)
            out.back()["ai"] = AIJson(*t.ai);
    }
    return out;
}

// The log hands the counts over sorted by path, so the order in which clips first started does not
// alter the text or the hash.
Json SoundsJson(const BattleView& v)
{
    Json out = Json::object();
    for (const auto& [path, times] : v.log.Sounds())
        out[path] = times;
    return out;
}

// The ref the log gives a tank; null for none.
Json RefJson(BattleLog& log, const Tank* tank)
{
    // Asking for Tanks() first takes new tanks into the log, so even one made this frame has a ref
    // to find. The match is by live pointer through Find, not by name, since names may repeat.
    if (tank)
        for (const BattleLog::TankState& t : log.Tanks())
            if (log.Find(t.ref) == tank)
                return t.ref;
    return nullptr;
}

Json ControllerJson(const BattleView& v)
{
    const TankController* c = v.scene.FindObjectOfType<TankController>();
    // Without a controller the key is still written, with null as its value, so the line keeps the
    // same top-level keys.
    if (!c)
        return nullptr;
    return Json{{"TargetTank", RefJson(v.log, c->TargetTank.Get())},
                {"m_nWeapon", c->m_nWeapon},
                {"m_bPressFireButton", c->m_bPressFireButton}};
}

Json CameraJson(const BattleView& v)
{
    const TankCamera* rig = v.scene.FindObjectOfType<TankCamera>();
    if (!rig)
        return nullptr;
    Json cameras = Json::array();
    for (const mg::Ref<mg::Camera>& cam : rig->Cameras)
        cameras.push_back(cam ? Json(cam->Owner().Name()) : Json(nullptr));  // gone with its tank
    const mg::Camera* active = rig->ActiveCamera();
    // Effects are read from the camera on the rig's own object, not from `active`. If the rig has
    // no camera of its own the list stays empty.
    Json effects = Json::array();
    if (const mg::Camera* own = rig->Owner().GetComponent<mg::Camera>())
        for (const auto& [effect, name] :
             {std::pair{mg::ImageEffect::Bloom, "bloom"}, std::pair{mg::ImageEffect::Vignette, "vignette"},
              std::pair{mg::ImageEffect::ColorCurves, "colorCurves"},
              std::pair{mg::ImageEffect::NoiseGrain, "noiseGrain"}})
            if (own->EffectEnabled(effect))
                effects.push_back(name);
    // Stays null when no Screen is registered, which is why Find is used and its result tested.
    Json resolution = nullptr;
    if (const mg::Screen* screen = mg::Registry::Current().Find<mg::Screen>())
        resolution = Json::array({screen->Width(), screen->Height()});
    return Json{{"indexCamera", rig->indexCamera},
                {"cameras", cameras},
                {"active", active ? Json(active->Owner().Name()) : Json(nullptr)},
                {"effects", effects},
                {"resolution", resolution},
                {"bChangeResolution", v.data.m_Resolution.bChangeResolution}};
}

// Each live tank's guns by its ref, in the weapons component's order.
Json LaunchersJson(const BattleView& v)
{
    Json out = Json::object();
    for (const BattleLog::TankState& t : v.log.Tanks()) {
        // Dead tanks and tanks without a weapons component get no entry. A tank whose launchers
        // all lack a TankLauncher still gets one, with an empty list.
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
            // "current" compares the slot number in the weapons component, not the position in
            // this list. If slot 0 was skipped and the current index is 1, the first gun listed is
            // the current one.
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
    // A live projectile counts only while Flying() holds, so the number can be lower than the
    // count of projectile components.
    int n = 0;
    for (const mg::Projectile* projectile : v.scene.Live<mg::Projectile>())
        n += projectile->Flying() ? 1 : 0;
    return n;
}

// The HUD's own state: its pause, banners, alarms and result.
Json HudJson(const BattleView& v)
{
    const TankHUD* hud = v.scene.FindObjectOfType<TankHUD>();
    if (!hud)
        return nullptr;
    return Json{{"m_bPause", hud->m_bPause},
                {"m_bAutoControl", hud->m_bAutoControl},
                {"m_nMaxHP", hud->m_nMaxHP},
                {"m_nHP", hud->m_nHP},
                {"m_bWarning", hud->m_bWarning},
                {"m_bDanger", hud->m_bDanger},
                {"m_bWaveStart", hud->m_bWaveStart},
                {"m_bWaveClear", hud->m_bWaveClear},
                {"m_bWaveClearEvent", hud->m_bWaveClearEvent},
                {"m_bVictory", hud->m_bVictory},
                {"m_bResult", hud->m_bResult},
                {"m_nRewardGolds", hud->m_nRewardGolds},
                {"m_nRewardGems", hud->m_nRewardGems}};
}

// The line's keys in order: a new key is one row here.
// The line's first keys need no battle, so `stat` reads them in any scene.
const std::pair<const char*, Json (*)(const DataManager&)> kSceneKeys[] = {
    {"m_nGameState", [](const DataManager& d) -> Json { return d.m_nGameState; }},
    {"m_nBattleMode", [](const DataManager& d) -> Json { return d.m_nBattleMode; }},
    {"timescale", [](const DataManager&) -> Json { return mg::Registry::Current().Get<mg::Time>().TimeScale(); }},
    {"PlayerScore", [](const DataManager&) -> Json { return mg::Registry::Current().Get<TankGame>().PlayerScore; }},
};

// The rows are written in this order after kSceneKeys, and their text goes into the hash, so
// moving or adding a row changes the hash of an otherwise equal battle.
const std::pair<const char*, Json (*)(const BattleView&)> kKeys[] = {
    {"play", PlayJson},
    {"tanks", TanksJson},
    {"sounds", SoundsJson},
    {"controller", ControllerJson},
    {"camera", CameraJson},
    {"launchers", LaunchersJson},
    {"projectiles", ProjectilesJson},
    {"hud", HudJson},
};

// Walks depth first, parent before children, so a change in sibling order changes the hash as
// well. Position and rotation go in unrounded: a drift too small for the three decimals of the
// dump still shows here. Scale and component fields are not covered.
void HashObject(const mg::Transform& t, mg::NavHash& h)
{
    const mg::GameObject& o = t.Owner();
    // Leaves out the whole subtree, so children of a destroyed object do not count either.
    if (o.IsDestroyed())
        return;
    h.Add(o.Name().data(), o.Name().size());
    // This is the object's own flag. Inactive objects are hashed too, and so are their children.
    h.Add(o.ActiveSelf());
    const glm::vec3 p = t.Position();
    const glm::quat q = t.Rotation();
    h.Add(p);
    h.Add(q);
    for (const mg::Transform* child : t.Children())
        HashObject(*child, h);
}

// Feeds the hash in a fixed order: the given text, the object trees, then the random generator.
// Two hashes can be compared only when they were made with the same kind of `keys`.
std::string StateHash(const mg::Scene& scene, const std::string& keys)
{
    mg::NavHash h;
    h.Add(keys.data(), keys.size());
    for (const mg::Transform* root : scene.Roots())
        HashObject(*root, h);
    // Drawing from the registered generator itself would shift every later random choice, and
    // taking a dump would then change the battle it reports on.
    mg::Random draws = mg::Registry::Current().Get<mg::Random>();  // a copy: the next draw, not taken
    h.Add(draws.Next());
    // Room for 16 digits and the terminating zero. Leading zeros are kept, so a value of 255 reads
    // 00000000000000ff and the width never varies.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h.Value()));
    return hex;
}

}  // namespace

std::string DumpBattle(mg::Scene& scene)
{
    const BattleView view{scene, DataManager::Instance(), BattleLog::Of(scene)};
    Json battle = Json::object();
    for (const auto& [name, write] : kSceneKeys)
        battle[name] = write(view.data);
    for (const auto& [name, write] : kKeys)
        battle[name] = write(view);
    // The right side of an assignment is evaluated first, so the text being hashed does not yet
    // hold a "hash" key.
    battle["hash"] = StateHash(scene, battle.dump());
    // An indent of -1 gives the compact form without line breaks, which keeps the battle on one
    // line.
    return Json{{"battle", battle}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Looks in the scene keys and then in the PlayData fields. Floats come back unrounded here, unlike
// in the dump, so a script may see more decimals than the line shows.
std::optional<double> BattleStat(std::string_view name)
{
    DataManager& data = DataManager::Instance();
    Json value;
    for (const auto& [key, write] : kSceneKeys)
        if (name == key)
            value = write(data);
    const PlayData& play = data.GetPlayData();
    for (const auto& [key, member] : kPlayFields)
        if (name == key)
            std::visit(
                [&](auto field) {
                    // The array of item flags is not one number. Asking for "m_bUsedInvenItem"
                    // leaves `value` null, and the caller gets the same empty result as for an
                    // unknown name.
                    if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(play.*field)>>)
                        value = play.*field;
                },
                member);
    // A JSON boolean does not count as a number for the library, so without this branch the flags
    // would come back empty.
    if (value.is_boolean())
        return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_number())
        return value.get<double>();
    return std::nullopt;
}

// No line text goes in, so PlayData, the score and the log do not affect this hash, and the scene
// needs no battle log.
std::string SceneHash(const mg::Scene& scene) { return StateHash(scene, {}); }

#include "tools/contentgen/gen/TankTemplates.h"

#include "platform/engine/MathUtil.h"
#include "core/ContentNames.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <glm/trigonometric.hpp>

namespace mg::content {

using Json = nlohmann::ordered_json;

namespace {

// Three decimals keep the files short and stable from build to build.
double R3(float v) { return std::round(double(v) * 1000.0) / 1000.0; }
Json V(const glm::vec3& v) { return Json::array({R3(v.x), R3(v.y), R3(v.z)}); }

enum class Kind { Lobby, Player, Friend, Enemy };

struct Variant {
    Kind kind;
    int enemyType = -1;
};

Json Renderer(const std::string& mesh, const std::string& texture, float specular, bool decal = false)
{
    Json r = {{"type", "MeshRenderer"}, {"meshFile", mesh}, {"texture", texture}, {"specular", specular}};
    if (decal) {
        r["blend"] = "transparent";
        r["castShadows"] = false;
        r["receiveShadows"] = true;
    } else {
        r["shininess"] = 18;
    }
    return r;
}

Json Box(const BoxShape& b) { return {{"type", "BoxCollider"}, {"center", V(b.center)}, {"size", V(b.size)}}; }

Json Node(std::string_view name, Json components = Json::array(), Json children = Json::array())
{
    Json n = {{"name", name}};
    if (!components.empty())
        n["components"] = std::move(components);
    if (!children.empty())
        n["children"] = std::move(children);
    return n;
}

// Gun space from root axes (the gun's rest rotation undone).
glm::vec3 ToGunSpace(const glm::vec3& rootOffset) { return glm::inverse(QuatFromEuler(GunRestEuler())) * rootOffset; }

const char* SideName(Kind k)
{
    switch (k) {
    case Kind::Lobby: return "Lobby";
    case Kind::Player: return "Player";
    case Kind::Friend: return "Friend";
    case Kind::Enemy: return "Enemy";
    }
    return "Lobby";
}

Json Sound(const char* clip, const Variant& variant)
{
    return {{"type", "AudioSource"},
            {"clip", clip},
            {"playOnAwake", false},
            {"spatialBlend", variant.kind == Kind::Player ? 0.5 : 0.7}};
}

// The gun with its launchers (cannon first, then the coaxial machine gun) and, on the player's tank,
// the gun sight under the cannon.
Json GunNode(const TankDesc& d, const TankGeometry& g, const Variant& variant, const std::string& livery)
{
    Json launchers = Json::array();
    if (variant.kind != Kind::Lobby) {
        Json cannonChildren = Json::array();
        if (variant.kind == Kind::Player) {
            // Off until the battle camera switches to it.
            Json cam = {{"type", "Camera"}, {"fieldOfView", 28}, {"near", 0.2}, {"far", 800}, {"enabled", false}};
            Json view = Node(ContentNames::GUN_SIGHT, Json::array({cam}));
            view["position"] = V(g.sightOffset - glm::vec3(0, 0, g.muzzleDistance));
            cannonChildren.push_back(view);
        }
        const bool heavy = d.tankClass == TankClass::Heavy || d.tankClass == TankClass::Destroyer;
        const char* shot = heavy ? "Sound/snd_tank_cannon_heavy" : "Sound/snd_tank_cannon";
        Json cannon = Node(ContentNames::CANNON, Json::array({Sound(shot, variant)}), cannonChildren);
        cannon["position"] = V(ToGunSpace({0, 0, g.muzzleDistance}));
        cannon["rotation"] = V({90, 0, 0});
        launchers.push_back(cannon);
        Json mg = Node(ContentNames::MACHINE_GUN, Json::array({Sound("Sound/snd_tank_mg_burst", variant)}));
        mg["position"] = V(ToGunSpace(g.coaxOffset));
        mg["rotation"] = V({90, 0, 0});
        launchers.push_back(mg);
    }
    Json gun = Node(ContentNames::MAIN_GUN, Json::array({Renderer(MeshPath(d.name, "Gun"), livery, 0.3f)}), launchers);
    gun["position"] = V(g.gunPivot);
    gun["rotation"] = V(GunRestEuler());
    return gun;
}

// What a battle tank's root carries: its profile, body, hull and turret boxes and engine sound.
Json BattleComponents(const TankDesc& d, const TankGeometry& g, const Variant& variant)
{
    Json targets = variant.kind == Kind::Enemy ? Json::array({"Player", "Friend"}) : Json::array({"Enemy"});
    const bool mine = variant.kind == Kind::Player;
    return Json::array({{{"type", "TankProfile"},
                         {"model", d.name},
                         {"side", SideName(variant.kind)},
                         {"tier", d.tier},
                         {"enemyType", variant.enemyType},
                         {"targetTags", targets}},
                        {{"type", "Rigidbody"},
                         {"mass", R3(g.mass)},
                         {"drag", 0.3},
                         {"angularDrag", 2.0},
                         {"centerOfMass", V({0, g.trackTop * 0.8f, 0})}},
                        Box(g.hullCollider),
                        Box(g.turretCollider),
                        {{"type", "AudioSource"},
                         {"clip", "Sound/snd_tank_engine_move"},
                         {"loop", true},
                         {"playOnAwake", true},
                         {"volume", mine ? 0.55 : 0.4},
                         {"spatialBlend", mine ? 0.5 : 0.8}}});
}

Json WeakSpot(std::string_view name, const BoxShape& box, double multiplier, const char* part)
{
    return Node(name, Json::array({Box(box), {{"type", "HitZone"}, {"damageMultiplier", multiplier}, {"part", part}}}));
}

std::string Build(const TankDesc& d, const TankModel& m, const Variant& variant)
{
    const TankGeometry& g = m.geometry;
    const std::string& model = d.name;
    const bool enemy = variant.kind == Kind::Enemy, lobby = variant.kind == Kind::Lobby;
    const std::string livery = LiveryPath(model, enemy);
    const std::string markings = enemy ? "_Enemy" : "";
    const std::string markingsTexture(kMarkingsTexture);

    Json turret = Node(
        ContentNames::TURRET, Json::array({Renderer(MeshPath(model, "Turret"), livery, 0.25f)}),
        Json::array({GunNode(d, g, variant, livery),
                     Node(ContentNames::MARKINGS, Json::array({Renderer(MeshPath(model, "TurretMarkings" + markings),
                                                                        markingsTexture, 0.1f, true)}))}));
    turret["position"] = V(g.turretPosition);
    Json hud = Node(ContentNames::HUD_ANCHOR);
    hud["position"] = V(g.hudAnchor);
    Json children = Json::array({
        Node(ContentNames::HULL, Json::array({Renderer(MeshPath(model, "Hull"), livery, 0.25f)})),
        Node(ContentNames::RUNNING_GEAR, Json::array({Renderer(MeshPath(model, "RunningGear"), livery, 0.2f)})),
        Node(ContentNames::TRACKS,
             Json::array({Renderer(MeshPath(model, "Tracks"), std::string(kTrackTexture), 0.35f)})),
        Node(ContentNames::MARKINGS,
             Json::array({Renderer(MeshPath(model, "HullMarkings" + markings), markingsTexture, 0.1f, true)})),
        turret,
        hud,
    });
    const std::string rootName = variant.kind == Kind::Player   ? ContentNames::PlayerRootName(model)
                                 : variant.kind == Kind::Friend ? ContentNames::FriendRootName(model)
                                 : enemy                        ? ContentNames::EnemyRootName(model, variant.enemyType)
                                                                : ContentNames::LobbyRootName(model);
    Json root = {{"name", rootName}, {"tag", lobby ? "Untagged" : SideName(variant.kind)}};
    if (lobby) {
        // The lobby model is scenery standing where the viewer frames it; it carries only renderers.
        const LobbyPlacement p = PlaceForLobby(g);
        root["position"] = V(p.position);
        root["rotation"] = V({0, p.yaw, 0});
    } else {
        root["components"] = BattleComponents(d, g, variant);
        children.push_back(WeakSpot(ContentNames::WEAK_SPOT_ENGINE, g.engineSpot, 2.0, "engine"));
        children.push_back(WeakSpot(ContentNames::WEAK_SPOT_RING, g.ringSpot, 1.5, "turretRing"));
    }
    root["children"] = children;
    return root.dump(1) + "\n";
}

}  // namespace

std::string MeshPath(std::string_view model, std::string_view part)
{
    return "Meshes/Tanks/" + std::string(model) + "/" + std::string(part);
}

std::string LiveryPath(std::string_view model, bool enemy)
{
    return "Textures/Tanks/" + std::string(model) + (enemy ? "_Enemy" : "");
}

LobbyPlacement PlaceForLobby(const TankGeometry& g)
{
    LobbyPlacement p;
    p.yaw = 150.0f;
    const glm::vec3 centre((g.bounds.min.x + g.bounds.max.x) * 0.5f, 0.0f, (g.bounds.min.z + g.bounds.max.z) * 0.5f);
    const glm::vec3 turned = QuatFromEuler({0, p.yaw, 0}) * centre;
    const auto& pivot = ContentNames::LOBBY_PIVOT_DEFAULT;
    p.position = glm::vec3(pivot[0], 0.0f, pivot[2]) - glm::vec3(turned.x, 0.0f, turned.z);
    return p;
}

std::string LobbyTemplate(const TankDesc& d, const TankModel& m) { return Build(d, m, {Kind::Lobby}); }
std::string PlayerTemplate(const TankDesc& d, const TankModel& m) { return Build(d, m, {Kind::Player}); }
std::string FriendTemplate(const TankDesc& d, const TankModel& m) { return Build(d, m, {Kind::Friend}); }
std::string EnemyTemplate(const TankDesc& d, const TankModel& m, int type) { return Build(d, m, {Kind::Enemy, type}); }

bool WriteTankMeshes(OutputFiles& out, const TankDesc& d, const TankModel& m)
{
    const TankMeshes& t = m.meshes;
    const std::string& n = d.name;
    bool ok = out.WriteMesh(MeshPath(n, "Hull") + ".mesh", t.hull);
    ok &= out.WriteMesh(MeshPath(n, "RunningGear") + ".mesh", t.runningGear);
    ok &= out.WriteMesh(MeshPath(n, "Tracks") + ".mesh", t.tracks);
    ok &= out.WriteMesh(MeshPath(n, "HullMarkings") + ".mesh", t.hullDecals);
    ok &= out.WriteMesh(MeshPath(n, "Turret") + ".mesh", t.turret);
    ok &= out.WriteMesh(MeshPath(n, "TurretMarkings") + ".mesh", t.turretDecals);
    ok &= out.WriteMesh(MeshPath(n, "Gun") + ".mesh", t.gun);
    return ok;
}

bool WriteEnemyMarkings(OutputFiles& out, const TankDesc& d, const TankModel& m)
{
    bool ok = out.WriteMesh(MeshPath(d.name, "HullMarkings_Enemy") + ".mesh", m.meshes.hullDecals);
    ok &= out.WriteMesh(MeshPath(d.name, "TurretMarkings_Enemy") + ".mesh", m.meshes.turretDecals);
    return ok;
}

}  // namespace mg::content

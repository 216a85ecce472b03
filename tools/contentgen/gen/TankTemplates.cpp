#include "tools/contentgen/gen/TankTemplates.h"

#include "platform/engine/MathUtil.h"
#include "battle/content/NavGeometryGather.h"
#include "core/ContentNames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace mg::content {

using Json = nlohmann::ordered_json;

namespace {

// Three decimals keep the files short and stable from build to build.
double R3(float v) { return std::round(double(v) * 1000.0) / 1000.0; }
// Rounding is done in double, so 0.1f prints as 0.1 and not as 0.10000000149.
Json V(const glm::vec3& v) { return Json::array({R3(v.x), R3(v.y), R3(v.z)}); }

enum class Kind { Lobby, Player, Friend, Enemy };

// Only an enemy sets enemyType; player and friend tanks keep -1, which still goes into their
// profile.
struct Variant {
    Kind kind;
    int enemyType = -1;
};

Json Renderer(const std::string& mesh, const std::string& texture, float specular, bool decal = false)
{
    Json r = {{"type", "MeshRenderer"}, {"meshFile", mesh}, {"texture", texture}, {"specular", specular}};
    if (decal) {
        // A decal lies on a surface that is drawn anyway, so it blends over it and casts no second
        // shadow.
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
    // Empty arrays are left out, so a bare anchor is just a name. Callers add position and
    // rotation to the returned object, and ordered_json keeps keys in the order they were added.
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
    // These strings serve as the profile's side and as the root's tag, and BattleComponents
    // repeats them as target tags, so a new spelling has to be made there too.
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

// No friendly fire: the player's side passes through its own, enemies through enemies.
Json IgnoreTags(const Variant& variant)
{
    return variant.kind == Kind::Enemy ? Json::array({ContentNames::TAG_ENEMY})
                                       : Json::array({ContentNames::TAG_PLAYER, ContentNames::TAG_FRIEND});
}

// One explosive shell a shot; the battle sets its damage and reload time from the tank.
Json CannonLauncher(const char* shot, const Variant& variant)
{
    return {{"type", "Launcher"},     {"projectile", "Weapons/Shell"},
            {"projectileSpeed", 170}, {"projectilesPerShot", 1},
            {"fireInterval", 0.5},    {"reloadTime", 4},
            {"capacity", 1},          {"shakeForce", {0.35, 0.5, 0.35}},
            {"shotSounds", {shot}},   {"muzzleEffect", "Weapons/CannonFlash"},
            {"prewarm", 2},           {"explosive", true},
            {"blastRadius", 6},       {"blastForce", 45},
            {"blastUpwards", 1},      {"ignoreTags", IgnoreTags(variant)}};
}

// Plain bullets from a belt of 60 that reloads; the battle sets damage and spread.
Json MachineGunLauncher(const Variant& variant)
{
    return {{"type", "Launcher"},
            {"projectile", "Weapons/Bullet"},
            {"projectileSpeed", 220},
            {"projectilesPerShot", 1},
            {"fireInterval", 0.1},
            {"reloadTime", 3},
            {"capacity", 60},
            {"shakeForce", {0.04, 0.04, 0.04}},
            {"shotSounds", {"Sound/snd_tank_mg_burst", "Sound/snd_tank_mg_shot"}},
            {"muzzleEffect", "Weapons/GunFlash"},
            {"prewarm", 6},
            {"ignoreTags", IgnoreTags(variant)}};
}

Json GameLauncher(const Variant& variant) { return {{"type", "TankLauncher"}, {"mine", variant.kind == Kind::Player}}; }

// The gun with its launchers (cannon first, then the coaxial machine gun) and, on the player's tank,
// the gun sight under the cannon.
Json GunNode(const TankDesc& d, const TankGeometry& g, const Variant& variant, const std::string& livery)
{
    Json launchers = Json::array();
    if (variant.kind != Kind::Lobby) {
        Json cannonChildren = Json::array();
        if (variant.kind == Kind::Player) {
            // Off until the battle camera switches to it; its effects are the sight's own look, and the
            // graphics level picks which of them run. Its ears come on with it.
            Json cam = {{"type", "Camera"},
                        {"fieldOfView", 28},
                        {"near", 0.2},
                        {"far", 800},
                        {"enabled", false},
                        {"effects", {"bloom", "vignette", "colorCurves", "noiseGrain"}},
                        {"bloom", {{"threshold", 0.9}, {"intensity", 0.6}, {"radius", 1.0}, {"lensFlares", true}}},
                        {"vignette", {{"intensity", 0.5}, {"smoothness", 0.45}, {"chromaticAberration", 0.8}}},
                        {"colorCurves", {{"default", true}, {"saturation", 0.9}}},
                        {"noiseGrain", {{"intensity", 0.07}, {"size", 1.5}, {"luminanceResponse", 0.6}}}};
            Json ears = {{"type", "AudioListener"}, {"enabled", false}};
            Json view = Node(ContentNames::GUN_SIGHT, Json::array({cam, ears, {{"type", "TankCameraFPS"}}}));
            view["position"] = V(g.sightOffset - glm::vec3(0, 0, g.muzzleDistance));
            cannonChildren.push_back(view);
        }
        const bool heavy = d.tankClass == TankClass::Heavy || d.tankClass == TankClass::Destroyer;
        const char* shot = heavy ? "Sound/snd_tank_cannon_heavy" : "Sound/snd_tank_cannon";
        Json cannon = Node(ContentNames::CANNON,
                           Json::array({Sound(shot, variant), CannonLauncher(shot, variant), GameLauncher(variant)}),
                           cannonChildren);
        cannon["position"] = V(ToGunSpace({0, 0, g.muzzleDistance}));
        cannon["rotation"] = V({90, 0, 0});
        launchers.push_back(cannon);
        Json mg = Node(ContentNames::MACHINE_GUN, Json::array({Sound("Sound/snd_tank_mg_burst", variant),
                                                               MachineGunLauncher(variant), GameLauncher(variant)}));
        mg["position"] = V(ToGunSpace(g.coaxOffset));
        mg["rotation"] = V({90, 0, 0});
        launchers.push_back(mg);
    }
    Json gun = Node(ContentNames::MAIN_GUN, Json::array({Renderer(MeshPath(d.name, "Gun"), livery, 0.3f)}), launchers);
    gun["position"] = V(g.gunPivot);
    gun["rotation"] = V(GunRestEuler());
    return gun;
}

// The AI every battle tank carries, hunting the other side; the player's own is off until its
// auto-control turns it on. Enemies list the player before the mercenaries, so a live mercenary is
// always chosen first (the later tag wins).
Json AI(const Variant& variant)
{
    const bool enemy = variant.kind == Kind::Enemy;
    Json ai = {{"type", "TankAI"},
               {"navigator", ContentNames::NAVIGATOR_TEMPLATE},
               {"targetTag", enemy ? Json::array({"Player", "Friend"}) : Json::array({"Enemy"})}};
    if (variant.kind == Kind::Player)
        ai["enabled"] = false;
    return ai;
}

// What a battle tank's root carries: the tank actor (its tier, parts and wreck), its AI, how it drives,
// its body, hull and turret boxes, engine sound, and by side the player's marker or the kill count. The
// profile keeps only what no battle component holds.
Json BattleComponents(const TankDesc& d, const TankGeometry& g, const Variant& variant)
{
    const bool mine = variant.kind == Kind::Player, enemy = variant.kind == Kind::Enemy;
    Json components = Json::array({{{"type", "Tank"},
                                    {"tier", d.tier},
                                    {"enemy", enemy},
                                    {"turret", ContentNames::TURRET},
                                    {"mainGun", ContentNames::MAIN_GUN},
                                    {"deathEffect", ContentNames::WreckTemplatePath(d.name)}},
                                   AI(variant),
                                   {{"type", "TankDrive"}},
                                   {{"type", "Weapons"}, {"targetTags", Json::array({ContentNames::TAG_ENEMY})}},
                                   {{"type", "TankProfile"}, {"enemyType", variant.enemyType}},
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
    if (mine)
        components.push_back({{"type", "TankPlayer"}, {"name", d.name}, {"isMine", true}});
    if (enemy)
        components.push_back({{"type", "TankIsDead"}});
    return components;
}

Json WeakSpot(std::string_view name, const BoxShape& box, double multiplier)
{
    return Node(name, Json::array({Box(box), {{"type", "HitMultiplier"}, {"damageMultiplier", multiplier}}}));
}

// The track belt's texture runs along u, one repeat per second of full speed, and rises with the way
// round the loop (forward along the bottom). Forward driving scrolls it by -1: the bottom runs back
// under the hull as the ground does.
Json Tracks(const std::string& model, const Variant& variant)
{
    Json components = Json::array({Renderer(MeshPath(model, "Tracks"), std::string(kTrackTexture), 0.35f)});
    if (variant.kind != Kind::Lobby)
        components.push_back({{"type", "TankTrackAnimation"}, {"uvDirection", {1, 0}}});
    return Node(ContentNames::TRACKS, components);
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
        Tracks(model, variant),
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
        children.push_back(WeakSpot(ContentNames::WEAK_SPOT_ENGINE, g.engineSpot, 2.0));
        children.push_back(WeakSpot(ContentNames::WEAK_SPOT_RING, g.ringSpot, 1.5));
    }
    root["children"] = children;
    return root.dump(1) + "\n";
}

// A burnt-out part: the model's own mesh and paint under soot.
Json Scorched(const std::string& mesh, const std::string& texture)
{
    Json r = Renderer(mesh, texture, 0.05f);
    r["color"] = {0.14, 0.13, 0.12, 1.0};
    r["shininess"] = 6;
    return r;
}

Json Effect(std::string_view name, const glm::vec3& at, Json emitter)
{
    emitter["type"] = "ParticleEmitter";
    Json n = Node(name, Json::array({std::move(emitter)}));
    n["position"] = V(at);
    n["rotation"] = V({-90, 0, 0});  // emitters send along their forward: up
    return n;
}

// Flames licking up from the engine deck, smoke rising well above them, and the blast of the moment
// the tank went up (a burst as the wreck appears).
Json WreckEffects(const TankGeometry& g)
{
    const glm::vec3 deck = g.engineSpot.center + glm::vec3(0, g.engineSpot.size.y * 0.5f, 0);
    Json fire = {{"preset", "explosion"},
                 {"burst", 0},
                 {"emitRate", 70},
                 {"maxParticles", 140},
                 {"lifetime", {0.4, 0.9}},
                 {"speed", {1.0, 2.6}},
                 {"spread", 28},
                 {"size", {1.8, 0.4}},
                 {"colorStart", {2.6, 1.2, 0.35, 0.9}},
                 {"colorEnd", {0.7, 0.12, 0.03, 0.0}},
                 {"gravity", {0, 2.2, 0}},
                 {"drag", 1.0}};
    Json smoke = {{"preset", "smoke"},
                  {"emitRate", 14},
                  {"maxParticles", 220},
                  {"lifetime", {2.5, 4.5}},
                  {"speed", {1.0, 2.2}},
                  {"size", {1.2, 5.0}},
                  {"colorStart", {0.12, 0.11, 0.1, 0.7}},
                  {"colorEnd", {0.3, 0.3, 0.3, 0.0}}};
    return Json::array({Effect(ContentNames::WRECK_FIRE, deck, fire),
                        Effect(ContentNames::WRECK_SMOKE, deck + glm::vec3(0, 0.8f, 0), smoke),
                        Effect(ContentNames::WRECK_BLAST, g.turretPosition, {{"preset", "explosion"}})});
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
// The type goes unchecked into both the root name and the profile.
std::string EnemyTemplate(const TankDesc& d, const TankModel& m, int type) { return Build(d, m, {Kind::Enemy, type}); }

std::string NavigatorTemplate(const std::vector<TankModel>& models)
{
    // As wide as the widest hull, so the crowd keeps any two tanks from touching as they pass; never
    // narrower than the clearance the mesh was made for. The tank always drives at full speed and is
    // put back under it when it falls behind, so it gets up to speed and round corners at once.
    const NavBuildSettings nav = WorldNavSettings();
    float radius = nav.agentRadius, height = nav.agentHeight;
    for (const TankModel& m : models)
        for (const BoxShape& box : {m.geometry.hullCollider, m.geometry.turretCollider}) {
            radius = std::max(radius, box.size.x * 0.5f);
            height = std::max(height, box.center.y + box.size.y * 0.5f);
        }
    Json agent = {{"type", "NavMeshAgent"},
                  {"radius", R3(std::ceil(radius * 100) / 100)},
                  {"height", R3(std::ceil(height * 100) / 100)},
                  {"speed", 5},
                  {"acceleration", 40},
                  {"angularSpeed", 360},
                  {"stoppingDistance", 0.5}};
    Json root = {{"name", "Navigator"}, {"components", Json::array({agent})}};
    return root.dump(1) + "\n";
}

std::string WreckTemplate(const TankDesc& d, const TankModel& m)
{
    const TankGeometry& g = m.geometry;
    const std::string& model = d.name;
    const std::string livery = LiveryPath(model, false);
    // The blast knocked the turret round on its ring and the gun dropped in its mount.
    Json gun = Node(ContentNames::MAIN_GUN, Json::array({Scorched(MeshPath(model, "Gun"), livery)}));
    gun["position"] = V(g.gunPivot);
    gun["rotation"] = V(GunRestEuler() + glm::vec3(9, 0, 0));
    Json turret =
        Node(ContentNames::TURRET, Json::array({Scorched(MeshPath(model, "Turret"), livery)}), Json::array({gun}));
    turret["position"] = V(g.turretPosition + glm::vec3(0, 0.06f, 0));
    turret["rotation"] = V({-2, 27, 4});
    Json children = Json::array({
        Node(ContentNames::HULL, Json::array({Scorched(MeshPath(model, "Hull"), livery)})),
        Node(ContentNames::RUNNING_GEAR, Json::array({Scorched(MeshPath(model, "RunningGear"), livery)})),
        Node(ContentNames::TRACKS, Json::array({Scorched(MeshPath(model, "Tracks"), std::string(kTrackTexture))})),
        turret,
    });
    for (Json& effect : WreckEffects(g))
        children.push_back(std::move(effect));
    // Nothing to hit or drive into, and no side: only the time it burns.
    Json root = {{"name", ContentNames::WreckRootName(model)},
                 {"components", Json::array({{{"type", "LifeTime"}, {"lifetime", 20}}})},
                 {"children", children}};
    return root.dump(1) + "\n";
}

bool WriteTankMeshes(OutputFiles& out, const TankDesc& d, const TankModel& m)
{
    const TankMeshes& t = m.meshes;
    const std::string& n = d.name;
    // The &= does not short-circuit, so the remaining meshes are still written after one fails,
    // and the result is true only if all succeeded. The extension is added here because templates
    // name meshes without it.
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
    // The enemy's decals go into the same model folder under suffixed names, so they do not
    // overwrite the shared markings.
    bool ok = out.WriteMesh(MeshPath(d.name, "HullMarkings_Enemy") + ".mesh", m.meshes.hullDecals);
    ok &= out.WriteMesh(MeshPath(d.name, "TurretMarkings_Enemy") + ".mesh", m.meshes.turretDecals);
    return ok;
}

}  // namespace mg::content

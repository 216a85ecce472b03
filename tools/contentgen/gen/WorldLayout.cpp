/*
 * Turns a built world into the JSON text of a scene layout. Small helpers append objects to one
 * shared array in a fixed order: light, ground, bases, then props. Two outputs come from them: the
 * full world, with colliders, spawners and navigation, and a dusk backdrop for the title, which
 * keeps only the pictures a camera can see. Floats are rounded before they are written, and the
 * ordered JSON type keeps keys in the order they were added, so the same build gives the same
 * text.
 */
#include "tools/contentgen/gen/WorldBuilder.h"

#include "core/ContentNames.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

namespace mg::content {

using Json = nlohmann::ordered_json;

namespace {

// Two or three decimals keep the layouts short and the same from build to build.
double R2(float v) { return std::round(double(v) * 100.0) / 100.0; }
// The division happens in double on purpose. 0.1f merely widened would print as
// 0.10000000149011612, while 100.0 / 1000.0 prints as 0.1.
double R3(float v) { return std::round(double(v) * 1000.0) / 1000.0; }
Json V(const glm::vec3& v) { return Json::array({R3(v.x), R3(v.y), R3(v.z)}); }

Json Renderer(const std::string& mesh, bool shadows = true)
{
    Json r = {{"type", "MeshRenderer"}, {"meshFile", mesh}, {"specular", 0.08}};
    // The flag is written only when shadows are off, so a renderer without it counts as casting
    // them.
    if (!shadows)
        r["castShadows"] = false;
    return r;
}

void Lighting(const WorldTheme& t, Json& objects)
{
    // Json::array is spelled out here and below because the library reads a bare braced list of
    // string-and-value pairs as an object. Dropping it could silently turn a component list into
    // something else.
    objects.push_back(
        {{"name", "Environment"},
         {"components",
          Json::array(
              {{{"type", "RenderEnvironment"},
                {"ambient", V(t.ambient)},
                {"fog", {{"mode", "linear"}, {"color", V(t.fogColor)}, {"start", t.fogStart}, {"end", t.fogEnd}}},
                {"sky",
                 {{"enabled", true},
                  {"zenith", V(t.zenith)},
                  {"horizon", V(t.horizon)},
                  {"ground", V(t.skyGround)},
                  {"sunSize", 2.2},
                  {"sunIntensity", 2.0}}}}})}});
    objects.push_back({{"name", "Sun"},
                       {"rotation", V(t.sunEuler)},
                       {"components", Json::array({{{"type", "Light"},
                                                    {"color", V(t.sunColor)},
                                                    {"intensity", t.sunIntensity},
                                                    {"shadows", true},
                                                    {"shadowStrength", 0.62},
                                                    {"shadowDistance", 90}}})}});
}

Json TerrainRenderer(const WorldBuild& w)
{
    // Shared by the full world and the title backdrop so that both show the same ground. The low
    // specular replaces the general 0.08 that Renderer sets.
    Json renderer = Renderer(TerrainMeshPath(w.theme), false);
    renderer["texture"] = std::string(kGroundTexture);
    renderer["specular"] = 0.04;
    renderer["shininess"] = 6;
    return renderer;
}

void Ground(const WorldBuild& w, Json& objects)
{
    const HeightField& f = w.terrain->Field();
    Json heights = Json::array();
    // Row by row with columns running fastest: the sample at column c, row r lands at index r *
    // columns + c. The collider's columns and rows must match this order.
    for (int r = 0; r < f.Rows(); ++r)
        for (int c = 0; c < f.Columns(); ++c)
            heights.push_back(R2(f.At(c, r)));
    const Json renderer = TerrainRenderer(w);
    objects.push_back({{"name", "Terrain"},
                       {"position", V(w.terrain->Origin())},
                       {"components", Json::array({renderer,
                                                   {{"type", "TerrainCollider"},
                                                    {"columns", f.Columns()},
                                                    {"rows", f.Rows()},
                                                    {"cellSize", f.CellSize()},
                                                    {"heights", heights}}})}});
    // Bounds: invisible walls just inside the rim.
    Json walls = Json::array();
    // Walls are 4 thick and centred 2 beyond kHalf, so their inner faces lie exactly on kHalf.
    // Each is 2e + 4 long, which makes the four overlap at the corners and leaves no gap. Centred
    // at height 5 and 24 tall, they reach from -7 to 17.
    const float e = WorldPlan::kHalf + 2.0f;
    const struct {
        const char* name;
        glm::vec3 c, s;
    } sides[4] = {{"North", {0, 5, e}, {2 * e + 4, 24, 4}},
                  {"South", {0, 5, -e}, {2 * e + 4, 24, 4}},
                  {"East", {e, 5, 0}, {4, 24, 2 * e + 4}},
                  {"West", {-e, 5, 0}, {4, 24, 2 * e + 4}}};
    for (const auto& s : sides)
        walls.push_back({{"name", std::string("Wall_") + s.name},
                         {"position", V(s.c)},
                         {"components", Json::array({{{"type", "BoxCollider"}, {"size", V(s.s)}}})}});
    objects.push_back({{"name", ContentNames::BOUNDS}, {"children", walls}});
}

void Bases(const WorldBuild& w, Json& objects)
{
    // Where the player's tank appears, facing the enemy.
    objects.push_back({{"name", ContentNames::PLAYER_SPAWN},
                       {"position", V(w.Ground(w.plan.playerSpawn))},
                       {"rotation", V({0, 0, 0})}});
    Json mercs = Json::array();
    // One pad renderer is built up front and copied into each spawn, since all of them look the
    // same.
    Json pad = Renderer(std::string(kAllyPadMesh), false);
    pad["texture"] = std::string(kAllyPadTexture);
    pad["specular"] = 0.05;
    for (int i = 0; i < int(w.plan.mercenarySpawns.size()); ++i) {
        // Plan points are flat: their y becomes Z here. These children are written with height 0,
        // while the base that holds them gets its position from the ground.
        const glm::vec2 m = w.plan.mercenarySpawns[size_t(i)];
        mercs.push_back({{"name", ContentNames::MercenarySpawnName(i)},
                         {"position", V({m.x, 0, m.y})},
                         {"children", Json::array({{{"name", "Pad"}, {"components", Json::array({pad})}}})}});
    }
    // Slot i's mercenary comes in at pod i, facing the enemy (+Z) as the pods do.
    Json mercPods = Json::array();
    // The spawner refers to its pods by name, so this list must use the same name function and
    // index as the children above.
    for (int i = 0; i < int(w.plan.mercenarySpawns.size()); ++i)
        mercPods.push_back(ContentNames::MercenarySpawnName(i));
    objects.push_back({{"name", ContentNames::PLAYER_BASE},
                       {"tag", ContentNames::TAG_PLAYER_BASE},
                       {"position", V(w.Ground(w.plan.playerBase))},
                       {"components", Json::array({{{"type", "Spawner"}, {"spawnPods", mercPods}}})},
                       {"children", mercs}});
    Json pods = Json::array();
    for (int i = 0; i < int(w.plan.spawnPods.size()); ++i) {
        const glm::vec2 p = w.plan.spawnPods[size_t(i)];
        Json glow = Renderer(std::string(kSpawnPodGlowMesh), false);
        // The glow ignores scene light and carries its own red emission, so it looks the same in a
        // dark world as in a bright one.
        glow["lit"] = false;
        glow["emission"] = V({0.9f, 0.12f, 0.05f});
        pods.push_back(
            {{"name", ContentNames::SpawnPodName(i)},
             {"position", V({p.x, 0, p.y})},
             {"children", Json::array({{{"name", "Pad"},
                                        {"components", Json::array({Renderer(std::string(kSpawnPodMesh), false)})}},
                                       {{"name", "Glow"}, {"components", Json::array({glow})}}})}});
    }
    // Enemies arrive unturned, facing +Z away from the player, and turn through their AI.
    Json enemyTypes = Json::array(), enemyPods = Json::array();
    // A template's place in this list equals its enemy type number, so the order must stay as it
    // is.
    for (int type = 0; type < ContentNames::ENEMY_TYPE_COUNT; ++type)
        enemyTypes.push_back(ContentNames::EnemyTemplatePath(type));
    for (int i = 0; i < int(w.plan.spawnPods.size()); ++i)
        enemyPods.push_back(ContentNames::SpawnPodName(i));
    objects.push_back(
        {{"name", ContentNames::ENEMY_BASE},
         {"tag", ContentNames::TAG_ENEMY_BASE},
         {"position", V(w.Ground(w.plan.enemyBase))},
         {"components", Json::array({{{"type", "Spawner"}, {"objects", enemyTypes}, {"spawnPods", enemyPods}}})},
         {"children", pods}});
}

// What a layout keeps of a placed thing: nothing, its picture without a shadow, or all of it.
enum class Keep { None, Unshadowed, Whole };
using Picker = std::function<Keep(glm::vec3 position)>;

// Cover that stops tanks, and scenery that does not. A backdrop (`full` false) has only what `pick`
// keeps, no colliders and no grass.
void Props(const WorldBuild& w, Json& objects, const Picker& pick, bool full)
{
    const WorldTheme& t = w.theme;
    Json cover = Json::array(), scenery = Json::array();
    std::vector<int> counters(kPropKindCount, 0);
    for (const PlacedProp& p : w.props) {
        const PropModel& m = w.models[size_t(p.kind)][size_t(p.variant)];
        // Counted before the picker has its say, so dropped props still use up a number. If the
        // first rock is left out, the next is still number 1, the same name it has in the full
        // layout.
        const int number = counters[size_t(p.kind)]++;
        const Keep keep = pick(p.position);
        if (keep == Keep::None)
            continue;
        // A shadow needs a Whole verdict, and a crater without a collider never gets one, being
        // nearly flat. Bushes do not collide either but still cast theirs.
        Json r = Renderer(PropMeshPath(t, p.kind, p.variant),
                          keep == Keep::Whole && (m.collides || p.kind != PropKind::Crater));
        if (p.kind == PropKind::Wreck)
            r["texture"] = std::string(kWreckTexture);
        Json comps = Json::array({r});
        // The box is written at the model's own size; the scale goes on the object below rather
        // than into these numbers.
        if (m.collides && full)
            comps.push_back({{"type", "BoxCollider"}, {"center", V(m.collider.center)}, {"size", V(m.collider.size)}});
        Json o = {{"name", PropName(p.kind) + "_" + std::to_string(number)},
                  {"position", V(p.position)},
                  {"rotation", V(p.euler)}};
        if (std::abs(p.scale - 1.0f) > 1e-3f)
            o["scale"] = V(glm::vec3(p.scale));
        // Added last so that components follow the optional scale in the text. Whether the model
        // collides then decides the group, even in a backdrop where no collider was written.
        o["components"] = comps;
        (m.collides ? cover : scenery).push_back(o);
    }
    for (size_t i = 0; i < w.camp.size(); ++i) {
        const PlacedCamp& c = w.camp[i];
        const Keep keep = pick(c.position);
        if (keep == Keep::None)
            continue;
        Json comps = Json::array({Renderer(CampMeshPath(t, c.kind), keep == Keep::Whole)});
        // Only tents and fuel tanks block movement. Each box is centred at half its height, 1.3
        // for 2.6 and 1.5 for 3.0, so it rests on the ground.
        if (c.kind == CampKind::Tent && full)
            comps.push_back({{"type", "BoxCollider"}, {"center", V({0, 1.3f, 0})}, {"size", V({6.0f, 2.6f, 4.4f})}});
        if (c.kind == CampKind::FuelTank && full)
            comps.push_back({{"type", "BoxCollider"}, {"center", V({0, 1.5f, 0})}, {"size", V({6.2f, 3.0f, 3.0f})}});
        cover.push_back({{"name", "Camp_" + std::to_string(i)},
                         {"position", V(c.position)},
                         {"rotation", V({0, c.yaw, 0})},
                         {"components", comps}});
    }
    // All the grass is one mesh on one object without a position, so it cannot be thinned by the
    // picker and is left out of backdrops altogether.
    if (t.grassTufts > 0 && full) {
        Json grass = Renderer(GrassMeshPath(t), false);
        grass["specular"] = 0.0;
        scenery.push_back({{"name", "Grass"}, {"components", Json::array({grass})}});
    }
    // Both groups are written even when empty, so either name can be found in any layout.
    objects.push_back({{"name", "Cover"}, {"children", cover}});
    objects.push_back({{"name", "Scenery"}, {"children", scenery}});
}

// The same world at dusk: a low warm sun, a glowing horizon, longer and bluer shade.
WorldTheme Dusk(WorldTheme t)
{
    // The theme came in by value, so the caller's copy keeps its daylight. Only sun, ambient, fog
    // and sky change; what selects the meshes does not.
    t.sunEuler = kTitleSunEuler;
    t.sunColor = {1.0f, 0.7f, 0.45f};
    t.sunIntensity = 1.35f;
    t.ambient = {0.36f, 0.34f, 0.44f};
    t.fogColor = {0.78f, 0.58f, 0.5f};
    t.fogStart = 40.0f;
    t.fogEnd = 340.0f;
    t.zenith = {0.1f, 0.14f, 0.34f};
    t.horizon = {1.0f, 0.6f, 0.34f};
    t.skyGround = {0.3f, 0.24f, 0.22f};
    return t;
}

}  // namespace

std::string TitleBackdropJson(const WorldBuild& w)
{
    const glm::vec2 eye(kTitleEye.x, kTitleEye.z);
    // Eye and look point must differ when seen from above, since a zero vector cannot be
    // normalised. Height is ignored throughout this test.
    const glm::vec2 ahead = glm::normalize(glm::vec2(kTitleLook.x, kTitleLook.z) - eye);
    // What the drifting camera can see, and nothing on the tanks' ground. Only the near things cast
    // shadows: farther ones would be lost in the dusk light and cost a software renderer dear.
    const Picker inView = [&](glm::vec3 p) {
        const glm::vec2 d = glm::vec2(p.x, p.z) - eye;
        // along / distance is the cosine of the angle off the view line, so the test below drops
        // things more than 60 degrees to either side. At distance 40, an along of 20 is the last
        // value kept.
        const float along = glm::dot(d, ahead), distance = glm::length(d);
        // Nothing right in front of the lens either (a banner pole across the picture).
        if (distance < 12.0f || distance > kTitleViewRange || along < distance * 0.5f)
            return Keep::None;
        for (const glm::vec3& tank : kTitleTanks)
            if (glm::length(glm::vec2(p.x - tank.x, p.z - tank.z)) < 7.0f)
                return Keep::None;
        return distance < kTitleShadowRange ? Keep::Whole : Keep::Unshadowed;
    };
    Json objects = Json::array();
    // Only the light uses the dusk theme. Terrain and props below still read w.theme, so they
    // point at the meshes of the day world.
    Lighting(Dusk(w.theme), objects);
    objects.push_back(
        {{"name", "Terrain"}, {"position", V(w.terrain->Origin())}, {"components", Json::array({TerrainRenderer(w)})}});
    Props(w, objects, inView, false);
    // A backdrop is a single root object with children, unlike the full layout, which is a list
    // under "objects".
    return Json({{"name", "TitleBackdrop"}, {"children", objects}}).dump() + "\n";
}

std::string WorldLayoutJson(const WorldBuild& w)
{
    Json objects = Json::array();
    Lighting(w.theme, objects);
    Ground(w, objects);
    Bases(w, objects);
    // Keeps each prop whole and asks for colliders and grass, so nothing is filtered in the
    // playable world.
    Props(
        w, objects, [](glm::vec3) { return Keep::Whole; }, true);
    objects.push_back({{"name", ContentNames::NAVIGATION},
                       {"components", Json::array({{{"type", "WorldNavigation"},
                                                    {"navMesh", ContentNames::WorldNavMeshPath(w.theme.world)}}})}});
    return Json({{"objects", objects}}).dump() + "\n";
}

}  // namespace mg::content

/*
 * Writes the files of the battle worlds and renders pictures of them. WriteWorldContent puts out
 * the shared textures and meshes, then plans each theme, writes its meshes and layout, and loads
 * that layout text back into a scene to make the navigation mesh and check that the enemy pods can
 * be reached. WriteWorldShots loads the layouts by name, so they have to exist before it runs.
 * Both go on to the next world after a failure and report it in the result.
 */
#include "tools/contentgen/gen/WorldContent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Camera.h"
#include "tools/contentgen/gen/ContentSession.h"
#include "tools/contentgen/gen/Livery.h"
#include "tools/contentgen/gen/OffscreenRenderer.h"
#include "tools/contentgen/gen/OutputFiles.h"
#include "tools/contentgen/gen/Paint2D.h"
#include "tools/contentgen/gen/TankContent.h"
#include "tools/contentgen/gen/WorldBuilder.h"
#include "core/ContentNames.h"
#include "battle/content/NavGeometryGather.h"

#include <chrono>
#include <cmath>
#include <glm/common.hpp>

namespace mg::content {
namespace {

Image PaintGroundDetail()
{
    const int n = 256;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Tiling noise: sampled on a torus so the edges meet.
            const float u = float(x) / float(n) * 6.2831853f, v = float(y) / float(n) * 6.2831853f;
            const float a = Fbm(std::cos(u) * 3.0f + 10.0f, std::sin(u) * 3.0f + std::cos(v) * 3.0f, 5, 4);
            const float b = Fbm(std::sin(v) * 6.0f + 3.0f, std::cos(u) * 6.0f + std::sin(v) * 2.0f, 9, 3);
            // The clamp has to come before the cast: were both noises and the hash to reach 1, the
            // sum would be 1.10, or about 280, which does not fit in a byte.
            const float k = std::clamp(0.78f + 0.22f * a + 0.12f * (b - 0.5f) + 0.04f * Hash01(x, y, 3), 0.0f, 1.0f);
            const uint8_t c = uint8_t(std::round(k * 255.0f));
            img.Set(x, y, {c, c, c, 255});
        }
    return img;
}

SchemeDesc BurntScheme()
{
    SchemeDesc s;
    s.base = {0.16f, 0.14f, 0.13f};
    s.second = {0.36f, 0.2f, 0.12f};
    s.third = {0.08f, 0.08f, 0.08f};
    s.pattern = Pattern::Blotch;
    s.patternScale = 0.7f;
    s.accent = {0.3f, 0.18f, 0.12f};
    s.trim = {0.2f, 0.18f, 0.17f};
    s.wear = 1.0f;
    return s;
}

// Every enemy pod must be reachable from where the player starts.
bool CheckRoutes(const WorldBuild& w, const NavMesh& nav)
{
    // A missing route does not end the loop, so the log names each pod that is cut off.
    bool ok = true;
    const glm::vec3 start = w.Ground(w.plan.playerSpawn);
    for (size_t i = 0; i < w.plan.spawnPods.size(); ++i) {
        const glm::vec3 pod = w.Ground(w.plan.enemyBase + w.plan.spawnPods[i]);
        const auto path = nav.FindPath(start, pod);
        // Having a path is not enough: its last point must also lie within 3.0 of the pod,
        // measured on the ground plane so that a height difference does not count.
        if (!path || glm::length(glm::vec2(path->back().x - pod.x, path->back().z - pod.z)) > 3.0f) {
            LogError("contentgen: ", w.theme.world, ": no route from the player spawn to ",
                     ContentNames::SpawnPodName(int(i)));
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool WriteWorldContent(OutputFiles& out, ContentSession& session, const TankSet& tanks)
{
    bool ok = out.WritePng(std::string(kGroundTexture) + ".png", PaintGroundDetail());
    // The &= evaluates its right side even when ok is already false, so a failed write does not
    // stop the later ones.
    ok &= out.WritePng(std::string(kWreckTexture) + ".png", PaintLivery(BurntScheme(), 4242));
    ok &= out.WriteMesh(std::string(kSpawnPodMesh) + ".mesh", BuildSpawnPod());
    ok &= out.WriteMesh(std::string(kSpawnPodGlowMesh) + ".mesh", BuildSpawnPodGlow());
    ok &= out.WriteMesh(std::string(kAllyPadMesh) + ".mesh", BuildAllyPad());
    ok &= out.WritePng(std::string(kAllyPadTexture) + ".png", PaintAllyPad());
    // The empty theme works here because banner paths do not use it; the worlds share both
    // banners.
    ok &= out.WriteMesh(CampMeshPath({}, CampKind::GreenBanner) + ".mesh", BuildBanner({0.2f, 0.55f, 0.25f}).mesh);
    ok &= out.WriteMesh(CampMeshPath({}, CampKind::RedBanner) + ".mesh", BuildBanner({0.7f, 0.1f, 0.08f}).mesh);
    std::vector<const TankModel*> wrecks;
    // A tank missing from the set is passed over, and PlanWorld accepts a short or empty list.
    for (std::string_view name : {"Quillhide", "Stonebark", "Briarclaw"})
        if (const TankModel* m = tanks.Model(name))
            wrecks.push_back(m);
    for (const WorldTheme& theme : WorldThemes()) {
        const auto start = std::chrono::steady_clock::now();
        const WorldBuild w = PlanWorld(theme, wrecks);
        ok &= out.WriteMesh(TerrainMeshPath(theme) + ".mesh", w.terrain->BuildMesh());
        // A theme without tufts gets no grass file from this run.
        if (theme.grassTufts > 0)
            ok &= out.WriteMesh(GrassMeshPath(theme) + ".mesh", BuildGrass(theme, w.plan, *w.terrain));
        ok &= out.WriteMesh(CampMeshPath(theme, CampKind::Tent) + ".mesh", BuildTent(theme).mesh);
        ok &= out.WriteMesh(CampMeshPath(theme, CampKind::FuelTank) + ".mesh", BuildFuelTank().mesh);
        for (int k = 0; k < kPropKindCount; ++k)
            for (size_t v = 0; v < w.models[size_t(k)].size(); ++v)
                ok &= out.WriteMesh(PropMeshPath(theme, PropKind(k), int(v)) + ".mesh", w.models[size_t(k)][v].mesh);
        // This one string is both written out and parsed below, so the navigation mesh is made
        // from the same text as the saved layout.
        const std::string layout = WorldLayoutJson(w);
        ok &= out.Write(ContentNames::WorldLayoutPath(theme.world) + ".json", layout);
        if (theme.world == kTitleWorld)
            ok &= out.Write(std::string(kTitleBackdrop) + ".json", TitleBackdropJson(w));

        // The navigation mesh, from the very colliders the game will load.
        session.ForgetCaches();
        std::string error;
        // On a parse error the files written so far stay, but this run makes no navigation mesh
        // and no route check for the world.
        const auto tmpl = ObjectTemplate::Parse(layout, theme.world, error);
        if (!tmpl) {
            LogError("contentgen: ", error);
            ok = false;
            continue;
        }
        Scene scene(theme.world);
        tmpl->Build(scene, nullptr);
        const NavGeometry geometry = GatherNavGeometry(scene);
        bool cached = false;
        const auto file = out.PathOf(ContentNames::WorldNavMeshPath(theme.world) + ".nav");
        // LoadOrBuild is handed the path itself, so the folder is made ready first.
        std::filesystem::create_directories(file.parent_path());
        const auto nav = NavMesh::LoadOrBuild(file, geometry, WorldNavSettings(), &cached);
        if (!nav) {
            LogError("contentgen: ", theme.world, ": the navigation mesh could not be built");
            ok = false;
            continue;
        }
        ok &= CheckRoutes(w, *nav);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        LogInfo("contentgen: ", theme.world, ": ", w.props.size(), " props, ", geometry.indices.size() / 3,
                " navigation triangles, ", nav->PolygonCount(), " polygons", cached ? " (cached)" : "", ", ", seconds,
                " s");
    }
    return ok;
}

bool WriteWorldShots(OutputFiles& shots, ContentSession& session, OffscreenRenderer& gl)
{
    bool ok = true;
    session.ForgetCaches();
    const int w = 1280, h = 720;
    session.GetScreen().SetDisplaySize(w, h);
    for (const WorldTheme& theme : WorldThemes()) {
        Scene scene(theme.world);
        if (!scene.Instantiate(ContentNames::WorldLayoutPath(theme.world))) {
            ok = false;
            continue;
        }
        GameObject* spawn = scene.Find(ContentNames::PLAYER_SPAWN);
        // A layout without a spawn object is still pictured, from a fixed point.
        const glm::vec3 from = spawn ? spawn->GetTransform().Position() : glm::vec3(0, 0, -74);
        GameObject& camObj = scene.CreateObject("ReviewCamera");
        Camera& cam = camObj.AddComponent<Camera>();
        cam.fieldOfView = 55.0f;
        cam.farPlane = 700.0f;
        // Behind and above the spawn, looking up the field toward the enemy base.
        camObj.GetTransform().SetPosition(from + glm::vec3(0, 7.5f, -11.0f));
        // Aims from 7.5 up and 11 back at a point 2 up and 60 ahead of the spawn: the direction is
        // (0, -5.5, 71), about 4 degrees downward.
        camObj.GetTransform().SetRotation(
            LookRotation(glm::vec3(0, 2.0f, 60.0f) + from - camObj.GetTransform().Position()));
        ok &= shots.WritePng("world_" + theme.world + "_spawn.png", gl.Render(scene, w, h));
        // The player's tank on its spawn point, seen through its own gun sight.
        if (GameObject* tank = scene.Instantiate(ContentNames::PlayerTemplatePath("Greywillow"))) {
            tank->GetTransform().SetPosition(from);
            Camera* sight = nullptr;
            // The last camera found in the tank wins if there are several; with none, the gun
            // sight picture is left out and ok stays as it was.
            for (Camera* c : tank->GetComponentsInChildren<Camera>(true))
                sight = c;
            if (sight) {
                // Render is not told which camera to use, so the two are swapped by enabling.
                // Swapping back makes the next pictures use the review camera again.
                cam.SetEnabled(false);
                sight->SetEnabled(true);
                ok &= shots.WritePng("world_" + theme.world + "_gunsight.png", gl.Render(scene, w, h));
                sight->SetEnabled(false);
                cam.SetEnabled(true);
            }
            ok &= shots.WritePng("world_" + theme.world + "_spawn_tank.png", gl.Render(scene, w, h));
            scene.Destroy(*tank);
            // Completes the Destroy before the overview is drawn, so the tank is not in that
            // picture.
            scene.RunEndOfFrame();
        }
        camObj.GetTransform().SetPosition(glm::vec3(-120.0f, 95.0f, -140.0f));
        camObj.GetTransform().SetRotation(LookRotation(glm::vec3(0, 0, 5.0f) - camObj.GetTransform().Position()));
        ok &= shots.WritePng("world_" + theme.world + "_overview.png", gl.Render(scene, w, h));
    }
    return ok;
}

}  // namespace mg::content

/*
 * Builds the two viewer scenes and drives what moves in them. Each builder reads the
 * ContentViewerTarget from the Registry, instantiates the named template, aims an orbit camera at
 * it and last lays the interface templates on top. From then on ViewerOrbit moves the camera each
 * frame from input and idle time, and in a world ViewerRadarFeed supplies a radar, if the
 * interface has one. A builder returns false when a name or template is missing.
 */
#include "app/ContentViewer.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/ui/Radar.h"
#include "platform/ui/RectLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <utility>
#include <vector>

namespace {

// Circles a point: yaw and pitch in degrees, at a distance, looking at the point (moved by
// `m_vecLookOffset` in the orbit's own axes). Turns by itself until the viewer takes over.
class ViewerOrbit : public mg::Component {
public:
    glm::vec3 m_vecPivot{0.0f};
    // Turned by the yaw but not by the pitch, so its height stays vertical while the camera tilts.
    glm::vec3 m_vecLookOffset{0.0f};
    float m_fYaw = 0, m_fPitch = 20, m_fDistance = 12;
    float m_fAutoSpeed = 10;  // degrees per second
    // Starts above the 2 second threshold in LateUpdate, so the camera turns from the first frame.
    float m_fIdle = 10;       // seconds since the viewer last steered
    // AddInterfaces clears this when widgets need the mouse; the keys go on steering.
    bool m_bMouseSteers = true;

    // Gathers this frame's steering into yaw, pitch and distance, adds the idle turn, limits the
    // result and only then places the camera, so no pose outside the limits is shown.
    void LateUpdate() override
    {
        const mg::Registry& registry = mg::Registry::Current();
        const mg::Time* time = registry.Find<mg::Time>();
        // Unscaled time keeps the camera moving at its own pace when game time is slowed; without
        // a Time service a 60 Hz frame is assumed.
        const float dt = time ? time->UnscaledDeltaTime() : 1.0f / 60.0f;
        bool steered = false;
        if (const mg::Input* input = registry.Find<mg::Input>()) {
            if (m_bMouseSteers && input->GetMouseButton(mg::MouseButton::Left)) {
                // Not multiplied by dt: the delta is already this frame's movement. A drag of 100
                // units turns 30 degrees, however many frames it takes.
                m_fYaw += input->MouseDelta().x * 0.3f;
                m_fPitch += input->MouseDelta().y * 0.2f;
                steered = true;
            }
            // 60 degrees a second for yaw and half that for pitch, so a 1/60 s frame turns 1
            // degree or tilts 0.5.
            const float keys = 60.0f * dt;
            const struct {
                const char* key;
                float* value;
                float by;
            } steer[] = {{"Left", &m_fYaw, -keys},
                         {"Right", &m_fYaw, keys},
                         {"Up", &m_fPitch, keys * 0.5f},
                         {"Down", &m_fPitch, -keys * 0.5f}};
            // Keys held together add up. Left and Right cancel out, yet still count as steering
            // and hold off the idle turn.
            for (const auto& s : steer)
                if (input->GetKey(s.key)) {
                    *s.value += s.by;
                    steered = true;
                }
            // Scales the distance instead of adding to it, so zooming feels alike near and far. At
            // 60 frames a second, one second of "=" brings the distance to about 0.36 of what it
            // was, and "-" to about 2.7 times.
            for (const auto& [key, factor] : {std::pair{"=", 1.0f - dt}, std::pair{"-", 1.0f + dt}})
                if (input->GetKey(key)) {
                    m_fDistance *= factor;
                    steered = true;
                }
        }
        m_fIdle = steered ? 0.0f : m_fIdle + dt;
        // Two seconds without steering hand the camera back to the automatic turn.
        if (m_fIdle > 2.0f)
            m_fYaw += m_fAutoSpeed * dt;
        // Short of 90 degrees, because a view straight down would leave the camera without a clear
        // heading.
        m_fPitch = std::clamp(m_fPitch, -5.0f, 85.0f);
        m_fDistance = std::clamp(m_fDistance, 2.0f, 400.0f);
        Place();
    }

    // Sets the camera's pose from the current fields. Builders call it too, once they have set
    // those fields, so the camera is right before the first LateUpdate. With yaw and pitch 0 and
    // distance 12, the eye sits at the pivot plus (0, 0, -12).
    void Place()
    {
        const glm::quat turn = mg::QuatFromEuler({m_fPitch, m_fYaw, 0.0f});
        const glm::vec3 eye = m_vecPivot + turn * glm::vec3(0, 0, -m_fDistance);
        const glm::vec3 look = m_vecPivot + mg::QuatFromEuler({0.0f, m_fYaw, 0.0f}) * m_vecLookOffset;
        GetTransform().SetPosition(eye);
        GetTransform().SetRotation(mg::LookRotation(look - eye));
    }
};

// Feeds a radar the world's spawn points, as the battle feeds it tanks.
class ViewerRadarFeed : public mg::Component {
public:
    // Looks up the radar and the spawns anew each frame, so it holds no pointers to them and does
    // nothing in a view without a radar.
    void Update() override
    {
        mg::Scene& scene = GetScene();
        mg::Radar* radar = scene.FindObjectOfType<mg::Radar>();
        if (!radar)
            return;
        radar->SetCentre(scene.Find("PlayerSpawn"));
        std::vector<mg::Radar::Mark> marks;
        for (int i = 0; i < 8; ++i) {
            using Side = mg::Radar::Side;
            // Tries the numbers 0 to 7 for both kinds. A missing number is skipped, so gaps in a
            // layout do no harm.
            for (const auto& [prefix, side] : {std::pair{"MercenarySpawn_", Side::Friend}, {"SpawnPod_", Side::Enemy}})
                if (const mg::GameObject* o = scene.Find(prefix + std::to_string(i)))
                    marks.push_back({o->GetTransform().Position(), side});
        }
        radar->SetMarks(std::move(marks));
    }
};

// Points at the Registry's own object, not a copy. GameServices registers it before a scene is
// loaded.
const ContentViewerTarget* Target(const mg::Scene& scene)
{
    (void)scene;
    return &mg::Registry::Current().Get<ContentViewerTarget>();
}

// False (logged) when a template is missing.
bool AddInterfaces(mg::Scene& scene, const ContentViewerTarget& target, ViewerOrbit& orbit)
{
    if (target.m_Interfaces.empty())
        return true;
    // One common parent for the templates, with a RectLayout for their own layouts to sit in.
    mg::GameObject& root = scene.CreateObject("UI Root");
    root.AddComponent<mg::RectLayout>();
    for (const std::string& path : target.m_Interfaces)
        if (!scene.Instantiate(path, &root.GetTransform())) {
            mg::LogError("viewer: no interface template \"", path, "\"");
            return false;
        }
    orbit.m_bMouseSteers = false;  // drags belong to the stick and the pad
    // The view stands still behind the widgets. This replaces the speed a builder chose, so
    // AddInterfaces has to run after the orbit is set up.
    orbit.m_fAutoSpeed = 0;
    return true;
}

// The orbit comes back with its default values and not yet placed: the caller sets the pivot and
// angles, then calls Place.
ViewerOrbit& AddOrbitCamera(mg::Scene& scene, float farPlane)
{
    mg::GameObject& cam = scene.CreateObject("ViewerCamera");
    cam.SetTag("MainCamera");
    mg::Camera& camera = cam.AddComponent<mg::Camera>();
    camera.fieldOfView = 40.0f;
    camera.farPlane = farPlane;
    camera.depth = 10;  // above anything the content brings along
    return cam.AddComponent<ViewerOrbit>();
}

// Cameras that came with the content (a gun sight) would draw over the view.
void SilenceCameras(mg::GameObject& root, const mg::Camera* keep)
{
    for (mg::Camera* c : root.GetComponentsInChildren<mg::Camera>(true))
        if (c != keep)
            c->SetEnabled(false);
}

// The tank is moved to the origin before it is measured, and measured before the camera is set,
// because pivot and distance come from its bounds in world space.
bool BuildViewModel(mg::Scene& scene)
{
    const ContentViewerTarget* target = Target(scene);
    if (!target || target->m_strModel.empty()) {
        if (target)
            mg::LogError("scene ViewModel: no model named");
        return false;
    }
    const std::string& name = target->m_strModel;
    // "Sproutling" becomes "Tanks/Lobby/Sproutling"; a name with a slash, such as
    // "Tanks/Enemy/Enemy_3", is already a path.
    const std::string path = name.find('/') == std::string::npos ? "Tanks/Lobby/" + name : name;

    mg::GameObject& env = scene.CreateObject("Environment");
    mg::RenderEnvironment& e = env.AddComponent<mg::RenderEnvironment>();
    e.ambient = {0.46f, 0.48f, 0.54f};
    e.sky.zenith = {0.2f, 0.26f, 0.34f};
    e.sky.horizon = {0.55f, 0.6f, 0.64f};
    e.sky.ground = {0.22f, 0.23f, 0.24f};
    e.sky.sunSize = 0;
    mg::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetRotation(mg::LookRotation(glm::normalize(glm::vec3(0.55f, -1.0f, -0.35f))));
    mg::Light& light = sun.AddComponent<mg::Light>();
    light.intensity = 1.15f;
    light.shadowDistance = 60.0f;
    mg::GameObject& floor = scene.CreateObject("Floor");
    mg::MeshRenderer& floorMesh = floor.AddComponent<mg::MeshRenderer>();
    floorMesh.SetMesh(mg::MakePrimitive("cylinder", {40.0f, 0.1f, 40.0f}));
    floorMesh.GetMaterial().color = {0.36f, 0.38f, 0.36f, 1.0f};
    // Lowered by half its thickness of 0.1, which puts the top of the floor at y = 0.
    floor.GetTransform().SetPosition({0.0f, -0.05f, 0.0f});
    // Battle templates are physical bodies: give them something to stand on.
    floor.AddComponent<mg::BoxCollider>().SetSize({40.0f, 0.1f, 40.0f});

    mg::GameObject* tank = scene.Instantiate(path);
    if (!tank) {
        mg::LogError("scene ViewModel: no template \"", path, "\"");
        return false;
    }
    // Lobby models carry their place in the lobby: bring the tank to the middle of the floor.
    tank->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    // glm's quaternion constructor takes w first, so this is no rotation.
    tank->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Starts inside out, so the first vertex replaces both corners. If lo is still above hi
    // afterwards, no vertex was found and the box falls back to the origin.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const mg::MeshRenderer* r : tank->GetComponentsInChildren<mg::MeshRenderer>(true))
        if (r->GetMesh())
            for (const glm::vec3& p : r->GetMesh()->Data().positions) {
                const glm::vec3 w = r->GetTransform().TransformPoint(p);
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
    if (lo.x > hi.x)
        lo = hi = glm::vec3(0.0f);
    ViewerOrbit& orbit = AddOrbitCamera(scene, 300.0f);
    // Searches below the tank only, so the viewer's own camera stays on without being named as the
    // one to keep.
    SilenceCameras(*tank, nullptr);
    orbit.m_vecPivot = (lo + hi) * 0.5f;
    // Bounds of 4 x 4 x 7 have a diagonal of 9 and give 11.25. Small models stop at 6, so the
    // camera does not crowd them.
    orbit.m_fDistance = std::max(6.0f, glm::length(hi - lo) * 1.25f);
    orbit.m_fYaw = 142.0f;  // the nose three-quarters toward the viewer
    orbit.m_fPitch = 22.0f;
    orbit.Place();
    return AddInterfaces(scene, *target, orbit);
}

// The layout has to be instantiated first, as the player's spawn is looked up among its objects.
// Without one the orbit centres on the origin.
bool BuildViewWorld(mg::Scene& scene)
{
    const ContentViewerTarget* target = Target(scene);
    if (!target || target->m_strWorld.empty()) {
        if (target)
            mg::LogError("scene ViewWorld: no world named");
        return false;
    }
    const std::string path = "Scenes/" + target->m_strWorld;
    if (!scene.Instantiate(path)) {
        mg::LogError("scene ViewWorld: no world layout \"", path, "\"");
        return false;
    }
    // From behind the player's spawn, looking up the field toward the enemy base.
    const mg::GameObject* spawn = scene.Find("PlayerSpawn");
    ViewerOrbit& orbit = AddOrbitCamera(scene, 700.0f);
    orbit.m_vecPivot = spawn ? spawn->GetTransform().Position() : glm::vec3(0.0f);
    // At yaw 0 the eye is behind the spawn and aims at a point 15 units ahead of it and 1.5 up, so
    // the field fills the view rather than the spawn.
    orbit.m_vecLookOffset = {0.0f, 1.5f, 15.0f};
    orbit.m_fDistance = 12.0f;
    orbit.m_fPitch = 22.0f;
    orbit.m_fYaw = 0.0f;
    // A full circle takes 90 seconds, against 36 at the default speed.
    orbit.m_fAutoSpeed = 4.0f;
    orbit.Place();
    scene.CreateObject("RadarFeed").AddComponent<ViewerRadarFeed>();
    return AddInterfaces(scene, *target, orbit);
}

}  // namespace

// Only stores the builders under their names; the target need not be filled in until one of the
// scenes is loaded.
void RegisterViewerScenes(mg::SceneManager& scenes)
{
    scenes.Register("ViewModel", BuildViewModel);
    scenes.Register("ViewWorld", BuildViewWorld);
}

/*
 * Builds a throwaway scene with ambient light, a sun, a floor and one lobby model, then renders it
 * from five poses. The camera hangs from a pivot object at a fixed local offset, so a pose moves
 * only the pivot and the camera follows. The same scene serves all the renders.
 */
#include "tools/contentgen/gen/LobbyShots.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "tools/contentgen/gen/ContentSession.h"
#include "tools/contentgen/gen/OffscreenRenderer.h"
#include "core/ContentNames.h"

namespace mg::content {

std::vector<Image> RenderLobbyPoses(OffscreenRenderer& gl, ContentSession& session, const std::string& model, int width,
                                    int height)
{
    // Changes the session's shared screen, and the old size is not put back afterwards.
    session.GetScreen().SetDisplaySize(width, height);
    Scene scene("LobbyReview");
    RenderEnvironment& env = scene.CreateObject("Environment").AddComponent<RenderEnvironment>();
    env.ambient = {0.45f, 0.46f, 0.5f};
    GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, 150.0f, 0.0f});
    sun.AddComponent<Light>().intensity = 1.1f;
    GameObject& floor = scene.CreateObject("Floor");
    MeshRenderer& f = floor.AddComponent<MeshRenderer>();
    f.SetMesh(MakePrimitive("cylinder", {24.0f, 0.1f, 24.0f}));
    f.GetMaterial().color = {0.32f, 0.33f, 0.35f, 1.0f};
    const auto& home = ContentNames::LOBBY_PIVOT_DEFAULT;
    // Sunk by half its 0.1 height, which brings the top of a centred cylinder to y = 0.
    floor.GetTransform().SetPosition({home[0], -0.05f, home[2]});
    // Without the model the result is empty, so callers must not count on five images.
    if (!scene.Instantiate(ContentNames::LobbyTemplatePath(model)))
        return {};
    GameObject& pivot = scene.CreateObject("TankFocus_Cube");
    GameObject& cam = scene.CreateObject("Lobby Camera", &pivot.GetTransform());
    const auto& camPos = ContentNames::LOBBY_CAMERA_LOCAL;
    const auto& camRot = ContentNames::LOBBY_CAMERA_EULER;
    cam.GetTransform().SetLocalPosition({camPos[0], camPos[1], camPos[2]});
    cam.GetTransform().SetLocalEulerAngles({camRot[0], camRot[1], camRot[2]});
    cam.AddComponent<Camera>().fieldOfView = ContentNames::LOBBY_CAMERA_FOV;
    // The viewer's poses: default, cannon, turret, armour, engine.
    const struct {
        glm::vec3 pos, rot;
    } poses[5] = {{{5.8f, 5, 1.9f}, {0, 0, 0}},
                  {{12, 5, 3}, {0, 60, 0}},
                  {{13, 4.2f, 5.5f}, {0, 65, 3}},
                  {{14, 3, 2}, {0, 90, 0}},
                  {{6.5f, 2.5f, -3}, {0, 175, 0}}};
    std::vector<Image> out;
    // Results keep the order of poses, which RunGenerator relies on when it labels them by index.
    for (const auto& p : poses) {
        pivot.GetTransform().SetPosition(p.pos);
        pivot.GetTransform().SetEulerAngles(p.rot);
        out.push_back(gl.Render(scene, width, height));
    }
    return out;
}

}  // namespace mg::content

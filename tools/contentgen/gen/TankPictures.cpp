/*
 * Renders a tank onto a transparent background and packs such pictures into an atlas.
 * RenderTankView builds a throwaway scene around the tank's template, asks Frame for a camera that
 * fits the points from Outline, and renders once on black and once on white so that transparency
 * can be worked out from the pair. The camera is fitted to the TankModel while the picture shows
 * the instantiated template, so both must describe the same tank. WritePictureAtlas works apart
 * from this, on pictures already rendered.
 */
#include "tools/contentgen/gen/TankPictures.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderEnvironment.h"
#include "tools/contentgen/gen/ContentSession.h"
#include "tools/contentgen/gen/OffscreenRenderer.h"
#include "tools/contentgen/gen/OutputFiles.h"
#include "tools/contentgen/gen/SoftRaster.h"
#include "core/ContentNames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace mg::content {
namespace {

constexpr int kSuper = 2;  // halvings: render at 4x the size, then filter down

struct Framing {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
};

// Points of the model's silhouette in root space (every few vertices of each part is plenty).
std::vector<glm::vec3> Outline(const TankModel& m)
{
    std::vector<glm::vec3> pts;
    const TankGeometry& g = m.geometry;
    const glm::mat4 turret = glm::translate(glm::mat4(1.0f), g.turretPosition);
    // Gun vertices pass through two frames, gun to turret and then turret to root, so the turret
    // matrix must stand on the left.
    const glm::mat4 gun = turret * GunRestMatrix(g.gunPivot);
    const struct {
        const MeshData* mesh;
        glm::mat4 to;
    } parts[] = {{&m.meshes.hull, glm::mat4(1.0f)},
                 {&m.meshes.runningGear, glm::mat4(1.0f)},
                 {&m.meshes.tracks, glm::mat4(1.0f)},
                 {&m.meshes.turret, turret},
                 {&m.meshes.gun, gun}};
    const float top = g.bounds.max.y;  // antennas stand above this and are left out
    for (const auto& p : parts)
        for (size_t i = 0; i < p.mesh->positions.size(); i += 5) {
            const glm::vec3 w = glm::vec3(p.to * glm::vec4(p.mesh->positions[i], 1.0f));
            if (w.y <= top)
                pts.push_back(w);
        }
    return pts;
}

// A three-quarter view from the front left, moved back until the silhouette fits with a margin
// that grows for small tanks, so bigger tanks also look bigger.
Framing Frame(const TankModel& m, float fov, float aspect, float azimuth = 38.0f, float elevation = 24.0f)
{
    const TankGeometry& g = m.geometry;
    const float ce = std::cos(glm::radians(elevation));
    // Points from the tank toward the camera. Zero azimuth and elevation give (0, 0, 1), straight
    // ahead of the nose; 38 and 24 degrees give about (-0.56, 0.41, 0.72).
    const glm::vec3 dir(-std::sin(glm::radians(azimuth)) * ce, std::sin(glm::radians(elevation)),
                        std::cos(glm::radians(azimuth)) * ce);
    const glm::quat rot = LookRotation(-dir);
    const glm::vec3 right = rot * glm::vec3(1, 0, 0), up = rot * glm::vec3(0, 1, 0), fwd = rot * glm::vec3(0, 0, 1);
    // Lengths from 6 to 12.5 map to 0 to 1, so the filled share of the frame runs from 0.82 to
    // 0.94. A 9.25 long tank gets 0.88.
    const float size = std::clamp((g.length - 6.0f) / 6.5f, 0.0f, 1.0f);
    const float fill = 0.82f + 0.12f * size;
    const float t = std::tan(glm::radians(fov * 0.5f));
    const std::vector<glm::vec3> pts = Outline(m);
    glm::vec3 target = (g.bounds.min + g.bounds.max) * 0.5f;
    float dist = 12.0f;
    // Distance and centre depend on each other, so they are refined in turns. The first pass only
    // recentres from the starting distance of 12; later passes also take the fitted distance. With
    // no points at all, the target stays at the middle of the bounds.
    for (int pass = 0; pass < 4; ++pass) {
        // Fit: the distance at which every point lies inside `fill` of the frame.
        float need = 1.0f;
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& c : pts) {
            const glm::vec3 v = c - target;
            const float x = glm::dot(v, right), y = glm::dot(v, up), z = glm::dot(v, fwd);
            // A point fits when |x| <= (dist + z) * t * aspect * fill, solved here for dist. In
            // height, y = 1.5 and z = -2 with fov 26 and fill 0.88 need 1.5 / 0.203 + 2, about
            // 9.4. Points nearer the camera have negative z and so ask for more distance.
            need = std::max(need, std::abs(x) / (t * aspect * fill) - z);
            need = std::max(need, std::abs(y) / (t * fill) - z);
            const float depth = dist + z;
            // Screen position with the frame's edges at -1 and 1. Dividing by each point's own
            // depth matters because the near end of the tank looks larger, which shifts the middle
            // of the picture away from the middle of the box.
            lo = glm::min(lo, glm::vec2(x / (depth * t * aspect), y / (depth * t)));
            hi = glm::max(hi, glm::vec2(x / (depth * t * aspect), y / (depth * t)));
        }
        if (pass > 0)
            dist = need;
        // Centre the picture on what is seen.
        const glm::vec2 mid = (lo + hi) * 0.5f;
        // `mid` counts in half frames; multiplying by the half frame's size at the target's
        // distance turns it back into root-space units.
        target += right * (mid.x * dist * t * aspect) + up * (mid.y * dist * t);
    }
    return {target - fwd * dist, rot};
}

}  // namespace

Image RenderTankPicture(OffscreenRenderer* gl, ContentSession& session, const TankDesc& desc, const TankModel& model,
                        int width, int height)
{
    return RenderTankView(gl, session, desc, model, 38.0f, 24.0f, width, height);
}

Image RenderTankView(OffscreenRenderer* gl, ContentSession& session, const TankDesc& desc, const TankModel& model,
                     float azimuth, float elevation, int width, int height, const std::string& templatePath)
{
    // Two halvings undo a factor of 4: a 256 x 160 picture is rendered at 1024 x 640.
    const int scale = 1 << kSuper;
    const int w = width * scale, h = height * scale;
    session.GetScreen().SetDisplaySize(w, h);
    Scene scene("Picture");
    GameObject* tank =
        scene.Instantiate(templatePath.empty() ? ContentNames::LobbyTemplatePath(desc.name) : templatePath);
    // A template that can't be instantiated still yields an image of the requested size, as does a
    // failed render below.
    if (!tank)
        return Image(width, height);
    // Frame measures the model at the root's origin and unturned, so any placement the template
    // brings is cleared.
    tank->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    tank->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));

    const float fov = 26.0f;
    const Framing f = Frame(model, fov, float(width) / float(height), azimuth, elevation);
    GameObject& camObj = scene.CreateObject("Camera");
    camObj.GetTransform().SetPosition(f.position);
    camObj.GetTransform().SetRotation(f.rotation);
    Camera& cam = camObj.AddComponent<Camera>();
    cam.fieldOfView = fov;
    cam.nearPlane = 0.5f;
    cam.farPlane = 200.0f;
    cam.clear = CameraClear::SolidColor;

    GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetRotation(LookRotation(glm::normalize(glm::vec3(0.55f, -1.0f, -0.35f))));
    Light& light = sun.AddComponent<Light>();
    light.intensity = 1.2f;
    light.color = glm::vec3(1.0f, 0.97f, 0.92f);
    light.shadowStrength = 0.55f;
    light.shadowDistance = 40.0f;
    RenderEnvironment& env = scene.CreateObject("Environment").AddComponent<RenderEnvironment>();
    env.ambient = glm::vec3(0.5f, 0.52f, 0.58f);
    env.fog.mode = FogMode::Off;
    // With no sky, the clear colour is the whole background, which the black and white pair below
    // depends on.
    env.sky.enabled = false;

    // The two renders differ only in clear colour. A pixel equal in both is covered, one that goes
    // from black to white is empty, and a difference of 0.25 means three quarters covered.
    Image black, white;
    cam.clearColor = glm::vec4(0, 0, 0, 1);
    black = gl ? gl->Render(scene, w, h) : SoftRender(scene, w, h);
    cam.clearColor = glm::vec4(1, 1, 1, 1);
    white = gl ? gl->Render(scene, w, h) : SoftRender(scene, w, h);
    if (black.Empty() || white.Empty())
        return Image(width, height);
    return MergeAlpha(Downsample(black, kSuper), Downsample(white, kSuper));
}

bool WritePictureAtlas(OutputFiles& out, const std::vector<TankPicture>& pictures)
{
    const int columns = 6, pad = 2;
    const int cellW = kPictureWidth + pad * 2, cellH = kPictureHeight + pad * 2;
    // Rounds up, so 13 pictures take 3 rows. With none, the atlas below still gets one row's
    // height.
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    Image atlas(columns * cellW, std::max(1, rows) * cellH);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Skips the padding that separates neighbouring sprites. With cells of 260 x 164, picture
        // 7 lands in column 1, row 1, at x0 = 262 and y0 = 166.
        const int x0 = int(i % columns) * cellW + pad, y0 = int(i / columns) * cellH + pad;
        const Image& p = pictures[i].image;
        // A larger picture is cropped to its cell and a smaller one leaves the rest unset, but the
        // sprite's rectangle is full size either way.
        for (int y = 0; y < std::min(p.height, kPictureHeight); ++y)
            for (int x = 0; x < std::min(p.width, kPictureWidth); ++x)
                atlas.Set(x0 + x, y0 + y, p.At(x, y));
        // Sprite names must be unique: a repeated name replaces the earlier entry, though both
        // pictures stay in the atlas.
        sprites[pictures[i].sprite] = {{"x", x0}, {"y", y0}, {"w", kPictureWidth}, {"h", kPictureHeight}};
    }
    const std::string base(kPictureAtlas);
    bool ok = out.WritePng(base + ".png", atlas);
    // `&=` does not short-circuit, so the table is written even if the PNG failed, and the result
    // is true only when both succeed.
    ok &= out.Write(base + ".json", nlohmann::ordered_json({{"sprites", sprites}}).dump(1) + "\n");
    return ok;
}

}  // namespace mg::content

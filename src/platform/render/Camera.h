#pragma once
// A camera on a scene object: perspective (or orthographic for interface cameras), switched on and
// off with the component, drawn in depth order, each with its own image effects. Its pose is the
// object's world transform (+Z forward). The projections work headless too: the frame size comes
// from the Screen service, or the Device's screen where there is none (the content tools); both are
// taken in Awake, so a camera projects once its object has been active.
//
// Layout settings: "fieldOfView", "near", "far", "depth", "orthographic", "orthographicSize",
// "viewport" [x, y, w, h], "lensShift" [x, y] (CameraView.h), "clear" ("sky" | "color" | "depth" | "nothing"),
// "clearColor" [r, g, b, a], "cullingMask", "effects" (the effects it carries: "bloom", "vignette", "colorCurves",
// "noiseGrain"), and per effect an object of its settings, e.g. "bloom": {"threshold": 0.8, "intensity": 1}.
#include "platform/engine/Component.h"
#include "platform/render/CameraView.h"

#include <array>

namespace mg {

class Device;
class Screen;

enum class ImageEffect { Bloom, Vignette, ColorCurves, NoiseGrain };

class Camera : public Component {
public:
    Camera();

    void Configure(const Properties& props) override;
    void Awake() override;

    // The camera the game means by "the main camera": the active one tagged "MainCamera", else the
    // active perspective camera drawn first.
    static Camera* Main(const Scene& scene);

    float depth = 0;  // lower draws first
    float fieldOfView = 60, nearPlane = 0.3f, farPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    glm::vec4 viewport{0, 0, 1, 1};
    glm::vec2 lensShift{0.0f};
    CameraClear clear = CameraClear::Sky;
    glm::vec4 clearColor{0.19f, 0.3f, 0.47f, 1};
    uint32_t cullingMask = 0xFFFFFFFFu;

    // The effects' settings; whether each runs is switched below.
    PostEffects& Effects() { return m_Effects; }
    const PostEffects& Effects() const { return m_Effects; }
    // An effect the camera does not carry stays off whatever is asked.
    bool HasEffect(ImageEffect effect) const { return m_Carried[size_t(effect)]; }
    void SetCarried(ImageEffect effect, bool carried);
    void SetEffectEnabled(ImageEffect effect, bool on);
    bool EffectEnabled(ImageEffect effect) const;
    void DisableAllEffects();

    // The renderer's view of this camera now.
    CameraView View() const;
    int FrameWidth() const;
    int FrameHeight() const;
    float Aspect() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewportPoint) const;

private:
    CameraView Pose() const;  // without the effects: cheap, for projections
    PostEffects m_Effects;
    std::array<bool, 4> m_Carried{true, true, true, true};
    const Screen* m_Screen = nullptr;  // optional: null in the content tools
    const Device* m_Device = nullptr;  // only without a screen
};

}  // namespace mg

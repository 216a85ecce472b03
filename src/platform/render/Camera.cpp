/*
 * Holds a camera's settings and hands them out as a CameraView, the plain struct that the renderer
 * and the projection functions work from. Configure reads the settings, Awake picks where the
 * frame size comes from, and each projection then builds a fresh Pose and passes it to the free
 * function of the same name, so a moved object or changed field takes effect at once. Effects have
 * two states, carried and enabled. The switching methods and Configure keep the enabled flag false
 * for an effect that is not carried.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/window/Screen.h"

#include <algorithm>

namespace mg {

namespace {

// Returns a pointer into `e`, valid only as long as `e` is, so callers can write the flag through
// one mapping. A value outside the enum lands on the bloom flag, so pass only the four named
// effects.
bool* Switch(PostEffects& e, ImageEffect effect)
{
    switch (effect) {
    case ImageEffect::Bloom: return &e.bloom.enabled;
    case ImageEffect::Vignette: return &e.vignette.enabled;
    case ImageEffect::ColorCurves: return &e.curves.enabled;
    case ImageEffect::NoiseGrain: return &e.grain.enabled;
    }
    return &e.bloom.enabled;
}

// Every read falls back to the value already held, so a partial object changes just the keys it
// names. The enabled flags are left alone here; Configure settles them afterwards.
void ConfigureEffects(const Properties& props, PostEffects& e)
{
    if (props.Has("bloom")) {
        const Properties b = props.Child("bloom");
        e.bloom.threshold = b.Float("threshold", e.bloom.threshold);
        e.bloom.intensity = b.Float("intensity", e.bloom.intensity);
        e.bloom.radius = b.Float("radius", e.bloom.radius);
        e.bloom.lensFlares = b.Bool("lensFlares", e.bloom.lensFlares);
        e.bloom.flareIntensity = b.Float("flareIntensity", e.bloom.flareIntensity);
        e.bloom.flareGhosts = b.Int("flareGhosts", e.bloom.flareGhosts);
        e.bloom.flareHalo = b.Float("flareHalo", e.bloom.flareHalo);
        e.bloom.flareTint = b.Vec3("flareTint", e.bloom.flareTint);
    }
    if (props.Has("vignette")) {
        const Properties v = props.Child("vignette");
        e.vignette.intensity = v.Float("intensity", e.vignette.intensity);
        e.vignette.smoothness = v.Float("smoothness", e.vignette.smoothness);
        e.vignette.chromaticAberration = v.Float("chromaticAberration", e.vignette.chromaticAberration);
    }
    if (props.Has("colorCurves")) {
        const Properties c = props.Child("colorCurves");
        // Points come as a flat list: [0, 0, 0.5, 0.6, 1, 1] makes three points. A missing or
        // empty list keeps the current curve, and an odd count is reported and also keeps it.
        auto curve = [&](const char* key, ColorCurve& out) {
            const std::vector<float> xy = c.Floats(key);
            if (xy.empty())
                return;
            if (xy.size() % 2 != 0) {
                c.Error(Str("\"", key, "\" needs x, y pairs"));
                return;
            }
            std::vector<glm::vec2> points;
            for (size_t i = 0; i + 1 < xy.size(); i += 2)
                points.emplace_back(xy[i], xy[i + 1]);
            out = ColorCurve(std::move(points));
        };
        // The default grade goes in first so that the curves and saturation read below override
        // it. It replaces the whole struct, hence the saved enabled flag.
        if (c.Bool("default", false)) {
            const bool on = e.curves.enabled;
            e.curves = DefaultGradeCurves();
            e.curves.enabled = on;
        }
        curve("master", e.curves.master);
        curve("red", e.curves.red);
        curve("green", e.curves.green);
        curve("blue", e.curves.blue);
        e.curves.saturation = c.Float("saturation", e.curves.saturation);
    }
    if (props.Has("noiseGrain")) {
        const Properties g = props.Child("noiseGrain");
        e.grain.intensity = g.Float("intensity", e.grain.intensity);
        e.grain.size = g.Float("size", e.grain.size);
        e.grain.luminanceResponse = g.Float("luminanceResponse", e.grain.luminanceResponse);
        e.grain.monochrome = g.Bool("monochrome", e.grain.monochrome);
    }
}

}  // namespace

// The default grade is in place before any settings arrive, so a template without "colorCurves"
// still has usable curves.
Camera::Camera() { m_Effects.curves = DefaultGradeCurves(); }

void Camera::Configure(const Properties& props)
{
    depth = props.Float("depth", depth);
    fieldOfView = props.Float("fieldOfView", fieldOfView);
    nearPlane = props.Float("near", nearPlane);
    farPlane = props.Float("far", farPlane);
    orthographic = props.Bool("orthographic", orthographic);
    orthographicSize = props.Float("orthographicSize", orthographicSize);
    viewport = props.Vec4("viewport", viewport);
    lensShift = props.Vec2("lensShift", lensShift);
    clearColor = props.Vec4("clearColor", clearColor);
    // The mask makes a round trip through a signed int: all bits set goes in as -1 and comes back
    // as 0xFFFFFFFF.
    cullingMask = static_cast<uint32_t>(props.Int("cullingMask", static_cast<int>(cullingMask)));
    if (props.Has("clear")) {
        const std::string c = props.String("clear");
        if (c == "sky")
            clear = CameraClear::Sky;
        else if (c == "color")
            clear = CameraClear::SolidColor;
        else if (c == "depth")
            clear = CameraClear::DepthOnly;
        else if (c == "nothing")
            clear = CameraClear::Nothing;
        else
            props.Error(Str("unknown \"clear\" value \"", c, "\" (sky, color, depth or nothing)"));
    }
    // The list replaces the carried set instead of adding to it: naming just "bloom" drops the
    // other three. Without the key the set stays as it was.
    if (props.Has("effects")) {
        m_Carried.fill(false);
        for (const std::string& name : props.Strings("effects")) {
            if (name == "bloom")
                m_Carried[size_t(ImageEffect::Bloom)] = true;
            else if (name == "vignette")
                m_Carried[size_t(ImageEffect::Vignette)] = true;
            else if (name == "colorCurves")
                m_Carried[size_t(ImageEffect::ColorCurves)] = true;
            else if (name == "noiseGrain")
                m_Carried[size_t(ImageEffect::NoiseGrain)] = true;
            else
                props.Error(Str("unknown image effect \"", name, "\""));
        }
    }
    ConfigureEffects(props, m_Effects);
    // Runs last, once the carried set is final. It only switches off, so listing an effect does
    // not enable it. The cast needs the enum values to stay 0 to 3, matching the array of four.
    for (int i = 0; i < 4; ++i)
        if (!m_Carried[size_t(i)])
            *Switch(m_Effects, ImageEffect(i)) = false;
}

// A tagged camera wins as soon as it is met, even an orthographic one. Otherwise the lowest depth
// among perspective cameras is taken: of depths 0 and -1, -1 wins, and on a tie the first one met
// stays. Null when neither kind is live.
Camera* Camera::Main(const Scene& scene)
{
    Camera* best = nullptr;
    for (Camera* c : scene.Live<Camera>()) {
        if (c->Owner().CompareTag("MainCamera"))
            return c;
        if (!c->orthographic && (!best || c->depth < best->depth))
            best = c;
    }
    return best;
}

// Dropping an effect also switches it off. Carrying one again leaves it off until SetEffectEnabled
// is called.
void Camera::SetCarried(ImageEffect effect, bool carried)
{
    m_Carried[size_t(effect)] = carried;
    if (!carried)
        *Switch(m_Effects, effect) = false;
}

void Camera::SetEffectEnabled(ImageEffect effect, bool on) { *Switch(m_Effects, effect) = on && HasEffect(effect); }

// Reads the same flags as Switch, which needs a mutable PostEffects and so cannot serve a const
// method.
bool Camera::EffectEnabled(ImageEffect effect) const
{
    switch (effect) {
    case ImageEffect::Bloom: return m_Effects.bloom.enabled;
    case ImageEffect::Vignette: return m_Effects.vignette.enabled;
    case ImageEffect::ColorCurves: return m_Effects.curves.enabled;
    case ImageEffect::NoiseGrain: return m_Effects.grain.enabled;
    }
    return false;
}

void Camera::DisableAllEffects() { m_Effects.DisableAll(); }

// Copies the effect settings too, so later changes to the camera do not reach a view already
// taken.
CameraView Camera::View() const
{
    CameraView v = Pose();
    v.effects = m_Effects;
    return v;
}

// A field added to CameraView must be copied here as well, or the view keeps its default.
// `effects` is left at its default on purpose; View fills it.
CameraView Camera::Pose() const
{
    CameraView v;
    const Transform& t = GetTransform();
    v.position = t.Position();
    v.rotation = t.Rotation();
    v.fieldOfView = fieldOfView;
    v.nearPlane = nearPlane;
    v.farPlane = farPlane;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.viewport = viewport;
    v.lensShift = lensShift;
    v.clear = clear;
    v.clearColor = clearColor;
    v.cullingMask = cullingMask;
    return v;
}

// The Device is required only when no Screen is registered, so m_Device stays null beside a
// Screen.
void Camera::Awake()
{
    m_Screen = Registry::Current().Find<Screen>();
    if (!m_Screen)
        m_Device = Require<Device>();
}

int Camera::FrameWidth() const
{
    if (m_Screen)
        return m_Screen->Width();
    return m_Device ? m_Device->ScreenWidth() : 1;  // 1: the missing service is reported already
}

// Before Awake both pointers are null and the frame counts as 1 x 1, which keeps the projections
// from dividing by zero.
int Camera::FrameHeight() const
{
    if (m_Screen)
        return m_Screen->Height();
    return m_Device ? m_Device->ScreenHeight() : 1;
}

float Camera::Aspect() const { return Pose().Aspect(FrameWidth(), FrameHeight()); }

// The mg:: prefix is needed: inside the class the plain name finds this member, not the free
// function.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const
{
    return mg::WorldToViewportPoint(Pose(), Aspect(), world);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const
{
    return mg::ViewportToWorldPoint(Pose(), Aspect(), v);
}

// Takes the frame size instead of the aspect, because the free function needs the pixels and works
// out the aspect itself.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    return mg::WorldToScreenPoint(Pose(), FrameWidth(), FrameHeight(), world);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const
{
    return mg::ScreenToWorldPoint(Pose(), FrameWidth(), FrameHeight(), screen);
}

Ray Camera::ViewportPointToRay(const glm::vec2& p) const { return mg::ViewportPointToRay(Pose(), Aspect(), p); }

}  // namespace mg

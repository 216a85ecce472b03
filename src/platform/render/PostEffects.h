#pragma once
// The image effects a camera can run after drawing its scene, each on or off on its own: bloom with
// lens flares, vignette with chromatic aberration, colour-correction curves, noise and grain.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace mg {

struct BloomSettings {
    bool enabled = false;
    float threshold = 1.0f;  // brightness where glow starts; lit surfaces stay below 1
    float intensity = 0.9f;
    float radius = 1.0f;  // blur spread, in steps of the half-size buffer
    bool lensFlares = true;
    float flareIntensity = 0.35f;
    int flareGhosts = 4;
    float flareHalo = 0.25f;
    glm::vec3 flareTint{1.0f, 0.85f, 0.7f};
};

struct VignetteSettings {
    bool enabled = false;
    float intensity = 0.45f;  // darkening at the corners, 0..1
    float smoothness = 0.55f;
    float chromaticAberration = 1.5f;  // colour split at the corners, in pixels of a 720-line frame
};

// A tone curve through points (x, y) in 0..1, smooth and without overshoot between them.
class ColorCurve {
public:
    ColorCurve() = default;  // identity
    explicit ColorCurve(std::vector<glm::vec2> points);
    float Evaluate(float x) const;
    const std::vector<glm::vec2>& Points() const { return m_Points; }

private:
    std::vector<glm::vec2> m_Points;  // sorted by x; empty is the identity
    std::vector<float> m_Slopes;
};

struct ColorCurvesSettings {
    bool enabled = false;
    ColorCurve master, red, green, blue;  // master runs first
    float saturation = 1.0f;
    // 256 entries per channel of the combined curves, what the shader looks up.
    std::array<uint8_t, 256 * 3> BuildTable() const;
};

struct NoiseGrainSettings {
    bool enabled = false;
    float intensity = 0.08f;         // grain strength
    float size = 1.6f;               // grain size in pixels
    float luminanceResponse = 0.6f;  // less grain on bright parts
    bool monochrome = true;
};

struct PostEffects {
    BloomSettings bloom;
    VignetteSettings vignette;
    ColorCurvesSettings curves;
    NoiseGrainSettings grain;

    bool AnyEnabled() const { return bloom.enabled || vignette.enabled || curves.enabled || grain.enabled; }
    void DisableAll() { bloom.enabled = vignette.enabled = curves.enabled = grain.enabled = false; }
};

// A warm, slightly contrasty grade that reads well on the battle maps.
ColorCurvesSettings DefaultGradeCurves();

}  // namespace mg

/*
 * Turns a camera's rendered scene into its rectangle of the frame through a chain of full-screen
 * passes. Apply decides which effects run, has Bloom fill the half-size glow and flare targets and
 * UploadCurves refresh the lookup texture, then draws once with a composite shader built for
 * exactly that set of effects. The composite samples what Bloom left in m_Half[0] and
 * m_FlareTarget, so Bloom has to come first. Construction, use and destruction all make GL calls
 * and need a current context.
 */
#include "platform/render/PostChain.h"

#include "platform/render/ShaderSources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace mg {

PostChain::PostChain()
{
    m_Bright.BuildOrExit("bloom-bright", shaders::kFullscreenVertex, shaders::kBrightFragment);
    m_Blur.BuildOrExit("bloom-blur", shaders::kFullscreenVertex, shaders::kBlurFragment);
    m_Flare.BuildOrExit("lens-flare", shaders::kFullscreenVertex, shaders::kFlareFragment);
    glGenTextures(1, &m_CurvesTexture);
    glBindTexture(GL_TEXTURE_2D, m_CurvesTexture);
    // The default minification filter expects mipmaps, which this texture never gets, so without
    // GL_LINEAR it would be incomplete. Clamping keeps lookups near 0 and 1 from blending with the
    // opposite end of the table.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

PostChain::~PostChain() { glDeleteTextures(1, &m_CurvesTexture); }

void PostChain::UploadCurves(const ColorCurvesSettings& curves)
{
    const auto table = curves.BuildTable();
    // The table is rebuilt on each call but uploaded only when it changed. The flag is needed too:
    // m_CurvesTable starts as zeros, so an all-zero table would match before the texture has any
    // storage.
    if (m_CurvesUploaded && table == m_CurvesTable)
        return;
    m_CurvesTable = table;
    m_CurvesUploaded = true;
    glBindTexture(GL_TEXTURE_2D, m_CurvesTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 256, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, m_CurvesTable.data());
}

namespace {

// Entry i belongs to bit i of the effect mask, in the same order as the on[] array in Apply.
// Reordering one without the other compiles the wrong features into the composite.
constexpr const char* kEffectDefines[] = {"BLOOM",  "FLARE", "VIGNETTE",       "CHROMATIC",
                                          "CURVES", "GRAIN", "EIGHT_BIT_SCENE"};

}  // namespace

GlProgram& PostChain::Composite(unsigned int effects)
{
    // operator[] inserts an unbuilt program for a new mask. The returned reference survives later
    // insertions because std::map does not move its nodes. Mask 5 (bits 0 and 2) builds with BLOOM
    // and VIGNETTE.
    GlProgram& program = m_Composites[effects];
    if (!program.Valid()) {
        std::vector<std::string_view> defines;
        for (size_t i = 0; i < std::size(kEffectDefines); ++i)
            if (effects & (1u << i))
                defines.push_back(kEffectDefines[i]);
        program.BuildOrExit("composite", shaders::kFullscreenVertex,
                            shaders::WithDefines(shaders::kCompositeFragment, defines));
    }
    return program;
}

void PostChain::Bloom(const RenderTarget& scene, const BloomSettings& bloom, unsigned int emptyVao)
{
    // Halving rounds down, so a scene 1 pixel wide would otherwise ask for a target of width 0.
    const int w = std::max(1, scene.Width() / 2), h = std::max(1, scene.Height() / 2);
    if (!m_Half[0].Ensure(w, h, TargetFormat::Rgba16F, false) || !m_Half[1].Ensure(w, h, TargetFormat::Rgba16F, false))
        return;
    glBindVertexArray(emptyVao);
    glActiveTexture(GL_TEXTURE0);

    m_Half[0].Bind();
    m_Bright.Use();
    m_Bright.Set("uSource", 0);
    m_Bright.Set("uThreshold", std::max(0.0f, bloom.threshold));
    glBindTexture(GL_TEXTURE_2D, scene.ColorTexture());
    glDrawArrays(GL_TRIANGLES, 0, 3);

    m_Blur.Use();
    m_Blur.Set("uSource", 0);
    const float radius = std::clamp(bloom.radius, 0.25f, 4.0f);
    // Each round blurs sideways from m_Half[0] into m_Half[1], then vertically back, because a
    // pass must not sample the texture it is writing. The result therefore ends in m_Half[0],
    // where the flare pass and Apply read it. The second round doubles the spread: with radius 1
    // and w = 960 the sideways steps are 1/960, then 2/960.
    for (int iteration = 0; iteration < 2; ++iteration) {
        const float spread = radius * float(iteration + 1);
        m_Half[1].Bind();
        m_Blur.Set("uStep", glm::vec2(spread / float(w), 0.0f));
        glBindTexture(GL_TEXTURE_2D, m_Half[0].ColorTexture());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        m_Half[0].Bind();
        m_Blur.Set("uStep", glm::vec2(0.0f, spread / float(h)));
        glBindTexture(GL_TEXTURE_2D, m_Half[1].ColorTexture());
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    if (bloom.lensFlares && m_FlareTarget.Ensure(w, h, TargetFormat::Rgba16F, false)) {
        m_FlareTarget.Bind();
        m_Flare.Use();
        m_Flare.Set("uSource", 0);
        m_Flare.Set("uGhosts", std::clamp(bloom.flareGhosts, 0, 8));
        m_Flare.Set("uHalo", std::max(0.0f, bloom.flareHalo));
        m_Flare.Set("uTint", bloom.flareTint);
        glBindTexture(GL_TEXTURE_2D, m_Half[0].ColorTexture());
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
}

void PostChain::Apply(const RenderTarget& scene, const RenderTarget& frame, const glm::ivec4& rect,
                      const PostEffects& effects, bool fringes, float time, unsigned int emptyVao)
{
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    const bool bloom = effects.bloom.enabled && effects.bloom.intensity > 0;
    // The flare pass takes the blurred glow as its source, so there is no flare without bloom.
    const bool flare = bloom && effects.bloom.lensFlares && effects.bloom.flareIntensity > 0;
    if (bloom)
        Bloom(scene, effects.bloom, emptyVao);
    if (effects.curves.enabled)
        UploadCurves(effects.curves);

    const bool vignette = effects.vignette.enabled;
    const bool chromatic = vignette && fringes && effects.vignette.chromaticAberration > 0;
    const bool curves = effects.curves.enabled, grain = effects.grain.enabled;
    const bool eightBit = scene.Format() == TargetFormat::Rgba8;
    const bool on[] = {bloom, flare, vignette, chromatic, curves, grain, eightBit};
    unsigned int mask = 0;
    for (size_t i = 0; i < std::size(on); ++i)
        mask |= on[i] ? 1u << i : 0u;
    GlProgram& composite = Composite(mask);

    frame.Bind();
    glViewport(rect.x, rect.y, rect.z, rect.w);
    composite.Use();
    composite.Set("uScene", 0);
    composite.Set("uBloom", 1);
    composite.Set("uFlare", 2);
    composite.Set("uCurves", 3);
    const float fw = float(scene.Width()), fh = float(scene.Height());
    // The rectangle as fractions of the scene target: (960, 0, 960, 540) in a 1920x1080 scene
    // becomes (0.5, 0, 0.5, 0.5).
    composite.Set("uViewport", glm::vec4(rect.x / fw, rect.y / fh, rect.z / fw, rect.w / fh));
    composite.Set("uFrameSize", glm::vec2(fw, fh));
    composite.Set("uTime", time);
    composite.Set("uBloomIntensity", effects.bloom.intensity);
    composite.Set("uFlareIntensity", effects.bloom.flareIntensity);
    composite.Set("uVignetteIntensity", std::clamp(effects.vignette.intensity, 0.0f, 1.0f));
    composite.Set("uVignetteSmoothness", std::clamp(effects.vignette.smoothness, 0.01f, 1.0f));
    composite.Set("uChromatic", std::max(0.0f, effects.vignette.chromaticAberration));
    composite.Set("uSaturation", std::max(0.0f, effects.curves.saturation));
    composite.Set("uGrainIntensity", std::max(0.0f, effects.grain.intensity));
    composite.Set("uGrainSize", std::max(1.0f, effects.grain.size));
    composite.Set("uGrainResponse", std::clamp(effects.grain.luminanceResponse, 0.0f, 1.0f));
    composite.Set("uGrainMono", effects.grain.monochrome ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.ColorTexture());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom ? m_Half[0].ColorTexture() : 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, flare ? m_FlareTarget.ColorTexture() : 0);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, effects.curves.enabled ? m_CurvesTexture : 0);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Unbinds the targets so that none is still bound for sampling when a later pass draws into
    // it. Counting down leaves unit 0 active.
    for (int unit = 3; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // glClear leaves the depth buffer alone while the mask is off, so writes must be back on
    // before the next clear. Depth test, blending, culling and scissor test stay disabled on
    // return.
    glDepthMask(GL_TRUE);
}

}  // namespace mg

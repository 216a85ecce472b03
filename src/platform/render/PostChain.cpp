/*
 * Turns one camera's scene picture into its finished rectangle of the frame, through full-screen
 * triangles drawn three vertices at a time from an empty vertex array. Apply drives the work:
 * Bloom leaves the blurred glow in m_Half[0] and the lens ghosts in m_FlareTarget, UploadCurves
 * refreshes the colour table, and one composite draw then samples them together with the scene.
 * That order matters, since the composite only reads what the earlier passes left behind. A GL
 * context must be current from construction through destruction.
 */
#include "platform/render/PostChain.h"

#include "platform/render/ShaderSources.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace mg {

PostChain::PostChain()
{
    m_Bright.BuildOrExit("bloom-bright", shaders::kFullscreenVertex, shaders::kBrightFragment);
    m_Blur.BuildOrExit("bloom-blur", shaders::kFullscreenVertex, shaders::kBlurFragment);
    m_Flare.BuildOrExit("lens-flare", shaders::kFullscreenVertex, shaders::kFlareFragment);
    m_Composite.BuildOrExit("composite", shaders::kFullscreenVertex, shaders::kCompositeFragment);
    glGenTextures(1, &m_CurvesTexture);
    glBindTexture(GL_TEXTURE_2D, m_CurvesTexture);
    // Only mip level 0 is ever uploaded, and GL's default minifying filter expects mipmaps;
    // without this line the texture would be incomplete and unusable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping stops lookups near 0 or 1 from blending in the entry at the opposite end of the
    // table.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

PostChain::~PostChain() { glDeleteTextures(1, &m_CurvesTexture); }

void PostChain::UploadCurves(const ColorCurvesSettings& curves)
{
    // The table is rebuilt on each call but sent to GL only when its bytes differ from the last
    // upload.
    const auto table = curves.BuildTable();
    // The flag covers the first call: m_CurvesTable starts as all zeros, so an all-black curve
    // would compare equal while the texture still has no storage.
    if (m_CurvesUploaded && table == m_CurvesTable)
        return;
    m_CurvesTable = table;
    m_CurvesUploaded = true;
    glBindTexture(GL_TEXTURE_2D, m_CurvesTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 256, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, m_CurvesTable.data());
}

// Both half-size buffers take turns as source and target, because a texture can't be sampled while
// it is being drawn to. The result ends up in m_Half[0].
void PostChain::Bloom(const RenderTarget& scene, const BloomSettings& bloom, unsigned int emptyVao)
{
    // Integer halving, so 1281 pixels give 640; the floor of 1 keeps a one-pixel scene from asking
    // for an empty target.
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
    // Each round blurs sideways into m_Half[1], then vertically back into m_Half[0]. The second
    // round doubles the step: with radius 1 and w = 640 the horizontal steps are 1/640, then
    // 2/640.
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

    // Flares read the blurred glow, so this has to follow the blur loop. They get their own target
    // because m_Half[0] is still needed for the composite.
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
                      const PostEffects& effects, float time, unsigned int emptyVao)
{
    // The triangle must overwrite its pixels whatever state the scene pass left. Depth writes are
    // turned back on at the end; the other four states stay off for the caller.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    const bool bloom = effects.bloom.enabled && effects.bloom.intensity > 0;
    // Flares are made from the bloom buffer, so they go off with bloom even when their own switch
    // is on.
    const bool flare = bloom && effects.bloom.lensFlares && effects.bloom.flareIntensity > 0;
    if (bloom)
        Bloom(scene, effects.bloom, emptyVao);
    if (effects.curves.enabled)
        UploadCurves(effects.curves);

    frame.Bind();
    // With the scissor test off, the viewport alone confines the triangle to this camera's
    // rectangle and keeps the rest of the frame untouched.
    glViewport(rect.x, rect.y, rect.z, rect.w);
    m_Composite.Use();
    // Samplers hold unit numbers, which must match the GL_TEXTURE0 to GL_TEXTURE3 bindings below.
    m_Composite.Set("uScene", 0);
    m_Composite.Set("uBloom", 1);
    m_Composite.Set("uFlare", 2);
    m_Composite.Set("uCurves", 3);
    const float fw = float(scene.Width()), fh = float(scene.Height());
    // The rectangle as fractions of the scene target, which must therefore be as large as the
    // frame. On 1920x1080, a right half of (960, 0, 960, 1080) becomes (0.5, 0, 0.5, 1).
    m_Composite.Set("uViewport", glm::vec4(rect.x / fw, rect.y / fh, rect.z / fw, rect.w / fh));
    m_Composite.Set("uFrameSize", glm::vec2(fw, fh));
    m_Composite.Set("uTime", time);
    m_Composite.Set("uBloomOn", bloom ? 1 : 0);
    m_Composite.Set("uBloomIntensity", effects.bloom.intensity);
    m_Composite.Set("uFlareOn", flare ? 1 : 0);
    m_Composite.Set("uFlareIntensity", effects.bloom.flareIntensity);
    m_Composite.Set("uVignetteOn", effects.vignette.enabled ? 1 : 0);
    m_Composite.Set("uVignetteIntensity", std::clamp(effects.vignette.intensity, 0.0f, 1.0f));
    m_Composite.Set("uVignetteSmoothness", std::clamp(effects.vignette.smoothness, 0.01f, 1.0f));
    m_Composite.Set("uChromatic", std::max(0.0f, effects.vignette.chromaticAberration));
    m_Composite.Set("uCurvesOn", effects.curves.enabled ? 1 : 0);
    m_Composite.Set("uSaturation", std::max(0.0f, effects.curves.saturation));
    m_Composite.Set("uGrainOn", effects.grain.enabled ? 1 : 0);
    m_Composite.Set("uGrainIntensity", std::max(0.0f, effects.grain.intensity));
    m_Composite.Set("uGrainSize", std::max(1.0f, effects.grain.size));
    m_Composite.Set("uGrainResponse", std::clamp(effects.grain.luminanceResponse, 0.0f, 1.0f));
    m_Composite.Set("uGrainMono", effects.grain.monochrome ? 1 : 0);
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
    // Unbinding keeps the targets from still being bound for sampling when they are next drawn to.
    // Counting down leaves unit 0 active.
    for (int unit = 3; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // A depth clear obeys this mask too, so leaving it off would make the next clear do nothing to
    // depth.
    glDepthMask(GL_TRUE);
}

}  // namespace mg

#pragma once
// Image effects of one camera: reads the scene target and writes the camera's rectangle of the
// frame. With every effect off it is a plain copy.
#include "platform/render/GlProgram.h"
#include "platform/render/PostEffects.h"
#include "platform/render/RenderTarget.h"

#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <map>

namespace mg {

class PostChain {
public:
    PostChain();
    ~PostChain();
    PostChain(const PostChain&) = delete;
    PostChain& operator=(const PostChain&) = delete;

    // `rect` is the camera's rectangle in frame pixels (x, y from the bottom-left, width, height).
    // `fringes`: the renderer allows the vignette's chromatic aberration.
    void Apply(const RenderTarget& scene, const RenderTarget& frame, const glm::ivec4& rect, const PostEffects& effects,
               bool fringes, float time, unsigned int emptyVao);

private:
    void Bloom(const RenderTarget& scene, const BloomSettings& bloom, unsigned int emptyVao);
    void UploadCurves(const ColorCurvesSettings& curves);
    // The composite for one set of effects, built on first use.
    GlProgram& Composite(unsigned int effects);

    GlProgram m_Bright, m_Blur, m_Flare;
    std::map<unsigned int, GlProgram> m_Composites;
    RenderTarget m_Half[2], m_FlareTarget;
    unsigned int m_CurvesTexture = 0;
    std::array<uint8_t, 256 * 3> m_CurvesTable{};
    bool m_CurvesUploaded = false;
};

}  // namespace mg

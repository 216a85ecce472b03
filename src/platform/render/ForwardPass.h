#pragma once
// Shadow map, sky and lit geometry of one camera, into the bound scene target.
#include "platform/render/CameraView.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderTarget.h"

#include <glm/vec4.hpp>

namespace mg {

class GpuCache;
struct RenderStats;

class ForwardPass {
public:
    explicit ForwardPass(int shadowMapSize);
    void SetShadowMapSize(int size) { m_ShadowSize = size < 256 ? 256 : size; }

    // Renders the shadow map for this camera (when the light casts shadows); rebinds nothing after.
    void RenderShadows(GpuCache& cache, const RenderScene& scene, const CameraView& camera, RenderStats& stats);
    void RenderSky(const RenderScene& scene, const CameraView& camera, float aspect, unsigned int emptyVao);
    // Opaque first, then blended items from far to near. The scene target must be bound.
    void RenderGeometry(GpuCache& cache, const RenderScene& scene, const CameraView& camera, float aspect,
                        RenderStats& stats);

    // The light's view-projection for a camera: an ortho box around the first shadowDistance of view,
    // snapped to shadow-map texels so shadows do not shimmer as the camera moves.
    static glm::mat4 LightMatrix(const DirectionalLight& light, const CameraView& camera, int mapSize);

private:
    void DrawItem(GpuCache& cache, const DrawItem& item, RenderStats& stats);
    bool ShadowsOn(const RenderScene& scene) const;

    GlProgram m_Lit, m_Shadow, m_Sky;
    RenderTarget m_ShadowMap;
    int m_ShadowSize;
    glm::mat4 m_LightMatrix{1.0f};
    bool m_ShadowReady = false;
};

}  // namespace mg

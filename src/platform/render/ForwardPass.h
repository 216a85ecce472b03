#pragma once
// Shadow map, lit geometry and sky of one camera, into the bound scene target.
#include "platform/render/CameraView.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"

#include <glm/vec2.hpp>

#include <vector>

namespace mg {

class GpuCache;

class ForwardPass {
public:
    explicit ForwardPass(const RendererSettings& settings);
    void Configure(const RendererSettings& settings);

    // Renders the shadow map for this camera (when the light casts shadows); rebinds nothing after.
    void RenderShadows(GpuCache& cache, const RenderScene& scene, const CameraView& camera, float aspect,
                       RenderStats& stats);
    // Opaque items in the scene's order, then the sky where nothing covers it (when `sky`), then
    // blended items far to near. The scene target must be bound.
    void RenderGeometry(GpuCache& cache, const RenderScene& scene, const CameraView& camera, float aspect, bool sky,
                        unsigned int emptyVao, RenderStats& stats);

    // The light's view-projection for a camera: an ortho box around the part of the view that can
    // show a shadow, which is the view out to the light's shadow distance (no further than the far
    // plane, or where linear fog hides everything) within the scene's height range `heights`. Its
    // size moves in steps and it is snapped to shadow-map texels, so shadows do not shimmer as the
    // camera moves. False when none of the view lies in that range.
    static bool FitLight(const Environment& env, const CameraView& camera, float aspect, glm::vec2 heights, int mapSize,
                         glm::mat4& lightMatrix);

    // The light's shadow bias in the depth units of this box: the same distance in the world as the
    // light's setting always meant, whatever depth the box has.
    static float DepthBias(const DirectionalLight& light, const CameraView& camera, const glm::mat4& lightMatrix);

private:
    struct Draw {
        const DrawItem* item;
        const MeshTile* tile;  // null: the whole mesh
        float distance;
    };
    // The visible parts of the scene's items, whole meshes or their tiles.
    template <class Accept>
    void Collect(const RenderScene& scene, const Frustum& frustum, const glm::vec3& eye, Accept accept,
                 std::vector<Draw>& out, int* culled) const;
    void DrawLit(GpuCache& cache, const Draw& draw, RenderStats& stats);
    void RenderSky(const RenderScene& scene, const CameraView& camera, float aspect, unsigned int emptyVao);
    bool ShadowsOn(const RenderScene& scene) const;
    GlProgram& Lit() { return m_Settings.softShadows ? m_LitSoft : m_LitHard; }

    RendererSettings m_Settings;
    GlProgram m_LitSoft, m_LitHard, m_Shadow, m_Sky;
    RenderTarget m_ShadowMap;
    glm::mat4 m_LightMatrix{1.0f};
    float m_DepthBias = 0;
    bool m_ShadowReady = false;
    std::vector<Draw> m_Opaque, m_Blended;
};

}  // namespace mg

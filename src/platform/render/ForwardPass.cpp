/*
 * Draws the 3D scene in three steps that the caller must run in order: shadows, sky, geometry.
 * RenderShadows leaves the light matrix and a ready flag behind, which RenderGeometry and DrawItem
 * read to decide whether surfaces sample the shadow map. It also leaves the shadow target bound,
 * so the frame target has to be bound again before the sky. RenderSky ignores depth and overwrites
 * the whole frame, hence its place before the geometry, which draws opaque items first and blended
 * ones over them.
 */
#include "platform/render/ForwardPass.h"

#include "platform/render/GpuCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderSources.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

// The lengths of the first three columns are the scales along the mesh's axes. Taking the largest
// keeps the sphere big enough under uneven scaling: 1, 3, 2 gives 3.
float BoundingRadius(const Mesh& mesh, const glm::mat4& model)
{
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    return glm::length(mesh.GetBounds().Extents()) * scale;
}

glm::vec3 WorldCenter(const Mesh& mesh, const glm::mat4& model)
{
    return glm::vec3(model * glm::vec4(mesh.GetBounds().Center(), 1.0f));
}

}  // namespace

ForwardPass::ForwardPass(int shadowMapSize) : m_ShadowSize(std::max(256, shadowMapSize))
{
    m_Lit.BuildOrExit("lit", shaders::kLitVertex, shaders::kLitFragment);
    m_Shadow.BuildOrExit("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    m_Sky.BuildOrExit("sky", shaders::kFullscreenVertex, shaders::kSkyFragment);
}

// Zero strength or intensity would make shadows invisible, so the whole depth pass is skipped.
bool ForwardPass::ShadowsOn(const RenderScene& scene) const
{
    const DirectionalLight& light = scene.environment.light;
    return light.enabled && light.shadows && light.shadowStrength > 0 && light.intensity > 0;
}

// Fits an orthographic box around a sphere centred halfway along the shadowed stretch of the view.
// With shadowDistance 80 and a farther far plane, the centre is 40 ahead of the camera and the
// radius 40 * 1.15 = 46. The size doesn't depend on where the camera looks, which the texel
// snapping below needs.
glm::mat4 ForwardPass::LightMatrix(const DirectionalLight& light, const CameraView& camera, int mapSize)
{
    const float distance = std::min(light.shadowDistance, camera.farPlane);
    const float radius = std::max(1.0f, distance * 0.5f) * 1.15f;
    const glm::vec3 center = camera.position + camera.Forward() * (distance * 0.5f);
    glm::vec3 d = light.direction;
    d = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0, -1, 0);
    // lookAt needs an up vector that isn't parallel to the view direction, so a nearly vertical
    // light switches to z.
    const glm::vec3 up = std::abs(d.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), d, up);
    glm::vec3 c = glm::vec3(view * glm::vec4(center, 1.0f));
    const float texel = 2.0f * radius / float(std::max(1, mapSize));
    // Moving the box in whole texels keeps shadow edges from shimmering as the camera moves. With
    // radius 46 and a 2048 map a texel is about 0.045, so x = 10 snaps to 222 texels, about 9.973.
    // This works because the view is anchored at the origin and turns only with the light.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Casters up to three radii toward the light still throw their shadow in.
    const glm::mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - radius * 3.0f,
                                      -c.z + radius * 3.0f);
    return proj * view;
}

void ForwardPass::RenderShadows(GpuCache& cache, const RenderScene& scene, const CameraView& camera,
                                RenderStats& stats)
{
    // Cleared first, so that an early return leaves the lit pass without shadows instead of with
    // an old map.
    m_ShadowReady = false;
    if (!ShadowsOn(scene) || !m_ShadowMap.Ensure(m_ShadowSize, m_ShadowSize, TargetFormat::DepthOnly, false))
        return;
    m_LightMatrix = LightMatrix(scene.environment.light, camera, m_ShadowSize);
    m_ShadowMap.Bind();
    // glClear obeys both the scissor box and the depth mask, so these states must be set before
    // it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin parts (plates, track skirts) must cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep slopes, so that surfaces don't
    // shadow themselves.
    glPolygonOffset(1.5f, 2.0f);
    m_Shadow.Use();
    m_Shadow.Set("uLightViewProjection", m_LightMatrix);
    // Culling uses the light's box, not the camera's view, so casters off screen still throw
    // shadows into it. The camera's layer mask isn't tested here either.
    const Frustum frustum = Frustum::FromMatrix(m_LightMatrix);
    for (const auto& item : scene.items) {
        if (!item.mesh || !item.material || !item.castShadows || item.material->blend != BlendMode::Opaque)
            continue;
        if (!frustum.IntersectsSphere(WorldCenter(*item.mesh, item.model), BoundingRadius(*item.mesh, item.model)))
            continue;
        const GpuMesh& gpu = cache.Get(*item.mesh);
        if (gpu.indexCount == 0)
            continue;
        m_Shadow.Set("uModel", item.model);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    m_ShadowReady = true;
}

void ForwardPass::RenderSky(const RenderScene& scene, const CameraView& camera, float aspect, unsigned int emptyVao)
{
    const Sky& sky = scene.environment.sky;
    const DirectionalLight& light = scene.environment.light;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m_Sky.Use();
    m_Sky.Set("uInverseViewProjection", glm::inverse(camera.ProjectionMatrix(aspect) * camera.ViewMatrix()));
    m_Sky.Set("uZenith", sky.zenith);
    m_Sky.Set("uHorizon", sky.horizon);
    m_Sky.Set("uGround", sky.ground);
    const glm::vec3 sun = glm::length(light.direction) > 1e-6f ? -glm::normalize(light.direction) : glm::vec3(0, 1, 0);
    m_Sky.Set("uSunDirection", sun);
    m_Sky.Set("uSunColor", light.color * light.intensity);
    const bool disc = light.enabled && sky.sunSize > 0;
    // The disc's edge is given as the cosine of half its angle: 2.5 degrees gives cos(1.25) =
    // 0.99976. No cosine reaches 2, so that value means no disc.
    m_Sky.Set("uSunCos", disc ? std::cos(glm::radians(sky.sunSize * 0.5f)) : 2.0f);
    m_Sky.Set("uSunIntensity", sky.sunIntensity);
    // The triangle has no vertex buffers, but a core profile still requires a bound vertex array
    // to draw.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Expects RenderGeometry to have made the lit program current and set the blend and depth state;
// only per-item values are set here.
void ForwardPass::DrawItem(GpuCache& cache, const mg::DrawItem& item, RenderStats& stats)
{
    const Material& m = *item.material;
    const GpuMesh& gpu = cache.Get(*item.mesh);
    if (gpu.indexCount == 0)
        return;
    m_Lit.Set("uModel", item.model);
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // halves a normal's x part. Its length changes as well.
    m_Lit.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
    m_Lit.Set("uUvTransform", glm::vec4(m.textureScale, m.textureOffset));
    m_Lit.Set("uColor", m.color);
    m_Lit.Set("uEmission", m.emission);
    m_Lit.Set("uSpecular", m.specular);
    m_Lit.Set("uShininess", std::max(1.0f, m.shininess));
    m_Lit.Set("uLit", m.lit ? 1 : 0);
    m_Lit.Set("uShadows", m_ShadowReady && m.receiveShadows ? 1 : 0);
    // RenderGeometry leaves unit 1 active for the shadow map, so without this the first item's
    // texture would replace it.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache.Get(m.texture.get()));
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += gpu.indexCount / 3;
}

void ForwardPass::RenderGeometry(GpuCache& cache, const RenderScene& scene, const CameraView& camera, float aspect,
                                 RenderStats& stats)
{
    const Environment& env = scene.environment;
    const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    const Frustum frustum = Frustum::FromMatrix(viewProjection);

    std::vector<const mg::DrawItem*> opaque, blended;
    for (const auto& item : scene.items) {
        if (!item.mesh || !item.material || (item.layer & camera.cullingMask) == 0)
            continue;
        if (!frustum.IntersectsSphere(WorldCenter(*item.mesh, item.model), BoundingRadius(*item.mesh, item.model))) {
            ++stats.culled;
            continue;
        }
        (item.material->blend == BlendMode::Opaque ? opaque : blended).push_back(&item);
    }
    // Farthest first, by bounding centre: an item 12 units away is drawn before one at 5. Blended
    // items write no depth, so this order alone decides which covers which.
    std::sort(blended.begin(), blended.end(), [&](const mg::DrawItem* a, const mg::DrawItem* b) {
        return glm::length(WorldCenter(*a->mesh, a->model) - camera.position) >
               glm::length(WorldCenter(*b->mesh, b->model) - camera.position);
    });

    m_Lit.Use();
    m_Lit.Set("uViewProjection", viewProjection);
    m_Lit.Set("uLightViewProjection", m_LightMatrix);
    m_Lit.Set("uTexture", 0);
    m_Lit.Set("uShadowMap", 1);
    const glm::vec3 lightDir =
        glm::length(env.light.direction) > 1e-6f ? glm::normalize(env.light.direction) : glm::vec3(0, -1, 0);
    m_Lit.Set("uLightDirection", lightDir);
    m_Lit.Set("uLightColor", env.light.enabled ? env.light.color * env.light.intensity : glm::vec3(0.0f));
    m_Lit.Set("uAmbient", env.ambient);
    m_Lit.Set("uShadowStrength", std::clamp(env.light.shadowStrength, 0.0f, 1.0f));
    m_Lit.Set("uShadowBias", env.light.shadowBias);
    m_Lit.Set("uShadowTexel", glm::vec2(1.0f / float(m_ShadowSize)));
    m_Lit.Set("uCameraPosition", camera.position);
    m_Lit.Set("uFogMode", env.fog.mode == FogMode::Off ? 0 : env.fog.mode == FogMode::Linear ? 1 : 2);
    m_Lit.Set("uFogColor", env.fog.color);
    m_Lit.Set("uFogParams", glm::vec3(env.fog.start, env.fog.end, env.fog.density));
    glActiveTexture(GL_TEXTURE1);
    // Without a ready map the light matrix may be an old one, but DrawItem then turns shadows off
    // per item.
    glBindTexture(GL_TEXTURE_2D, m_ShadowReady ? m_ShadowMap.DepthTexture() : 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);  // the engine's clockwise front faces, seen through the mirrored view
    glCullFace(GL_BACK);
    for (const auto* item : opaque)
        DrawItem(cache, *item, stats);

    glEnable(GL_BLEND);
    // The depth test stays on, so opaque surfaces still hide blended items behind them.
    glDepthMask(GL_FALSE);
    for (const auto* item : blended) {
        // Chosen per item, because the distance sort mixes additive and alpha-blended ones.
        if (item->material->blend == BlendMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawItem(cache, *item, stats);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE1);
    // Releases the shadow map before the next shadow pass draws into it; unit 0 is then made
    // active again.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace mg

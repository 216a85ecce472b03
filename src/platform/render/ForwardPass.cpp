/*
 * Draws one camera's view of a scene in two passes: depth from the directional light into a shadow
 * map, then lit opaque items, the sky and blended items. RenderShadows has to run before
 * RenderGeometry, because it leaves behind the light matrix, depth bias and ready flag that the
 * lit shader's uniforms are filled from. Both passes pick their parts with Collect and share the
 * m_Opaque list, so its content lasts only until the next pass. The shadow pass leaves its own
 * target bound, so the scene target must be bound in between.
 */
#include "platform/render/ForwardPass.h"

#include "platform/render/GpuCache.h"
#include "platform/render/ShaderSources.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace mg {

namespace {

// World-space box of `local` under `model`.
Bounds WorldBounds(const Bounds& local, const glm::mat4& model)
{
    const glm::vec3 centre = glm::vec3(model * glm::vec4(local.Center(), 1.0f));
    const glm::mat3 m(model);
    const glm::vec3 e = local.Extents();
    // Each world axis sums the absolute share of the three local axes, which encloses the rotated
    // box without transforming eight corners. A quarter turn about Y takes extents (1, 2, 3) to
    // (3, 2, 1).
    const glm::vec3 extents = glm::abs(m[0]) * e.x + glm::abs(m[1]) * e.y + glm::abs(m[2]) * e.z;
    return {centre - extents, centre + extents};
}

// Lower limit for the shadow map's side; it also keeps 1 / shadowMapSize in RenderGeometry finite.
constexpr int kMinShadowMap = 256;

}  // namespace

ForwardPass::ForwardPass(const RendererSettings& settings)
{
    Configure(settings);
    // Both lit variants are built up front, so Configure can switch softShadows without compiling
    // anything.
    m_LitSoft.BuildOrExit("lit", shaders::kLitVertex, shaders::WithDefines(shaders::kLitFragment, {"SOFT_SHADOWS"}));
    m_LitHard.BuildOrExit("lit-hard-shadows", shaders::kLitVertex, shaders::kLitFragment);
    m_Shadow.BuildOrExit("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    m_Sky.BuildOrExit("sky", shaders::kSkyVertex, shaders::kSkyFragment);
}

void ForwardPass::Configure(const RendererSettings& settings)
{
    m_Settings = settings;
    m_Settings.shadowMapSize = std::max(kMinShadowMap, settings.shadowMapSize);
}

bool ForwardPass::ShadowsOn(const RenderScene& scene) const
{
    const DirectionalLight& light = scene.environment.light;
    return light.enabled && light.shadows && light.shadowStrength > 0 && light.intensity > 0;
}

bool ForwardPass::FitLight(const Environment& env, const CameraView& camera, float aspect, glm::vec2 heights,
                           int mapSize, glm::mat4& lightMatrix)
{
    // With a shadow distance of 80, a far plane of 500 and linear fog ending at 60, the fit stops
    // at 60. A fog end at or before the near plane is ignored, as it would leave no slice to fit.
    float distance = std::min(env.light.shadowDistance, camera.farPlane);
    if (env.fog.mode == FogMode::Linear && env.fog.end > camera.nearPlane)
        distance = std::min(distance, env.fog.end);
    // RenderShadows starts `heights` inverted, so a scene with no opaque mesh still has y < x here
    // and ends the fit.
    if (distance <= camera.nearPlane || heights.y < heights.x)
        return false;

    // The view out to `distance`, clipped to the height range: its corners inside the range and
    // where its edges cross the range's two planes.
    CameraView slice = camera;
    slice.farPlane = distance;
    const glm::mat4 toWorld = glm::inverse(slice.ProjectionMatrix(aspect) * slice.ViewMatrix());
    std::array<glm::vec3, 8> corners;
    // The bits of i choose the side of the clip cube in x, y and z: i = 5 is (1, -1, 1). Dividing
    // by w undoes the perspective.
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 p = toWorld * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        corners[size_t(i)] = glm::vec3(p) / p.w;
    }
    std::vector<glm::vec3> points;
    for (const glm::vec3& c : corners)
        if (c.y >= heights.x && c.y <= heights.y)
            points.push_back(c);
    // Corners whose numbers differ in one bit share an edge. Skipping corners that already have
    // the bit set visits each of the 12 edges once: 1 pairs with 3 and 5, while its edge to 0 was
    // handled from 0.
    for (int a = 0; a < 8; ++a) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (a & bit)
                continue;
            const glm::vec3 p = corners[size_t(a)], q = corners[size_t(a | bit)];
            for (float h : {heights.x, heights.y}) {
                // Strictly opposite signs mean a real crossing, so q.y - p.y cannot be zero. A
                // corner exactly on a plane gives 0 and was already added above. For p.y = 10, q.y
                // = -10 and h = 5 the mix factor is -5 / -20 = 0.25.
                if ((p.y - h) * (q.y - h) < 0)
                    points.push_back(glm::mix(p, q, (h - p.y) / (q.y - p.y)));
            }
        }
    }
    if (points.empty())
        return false;

    glm::vec3 d = env.light.direction;
    d = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0, -1, 0);
    // lookAt breaks down when the up vector is parallel to the view direction, so a nearly
    // vertical light uses Z instead.
    const glm::vec3 up = std::abs(d.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stays at the world origin, not at the camera, so light-space coordinates do not
    // shift as the camera moves. The texel snapping below relies on this.
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), d, up);
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const glm::vec3& p : points) {
        const glm::vec3 v = glm::vec3(view * glm::vec4(p, 1.0f));
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Whole steps of an eighth of the distance, so the box does not breathe with every turn.
    const float step = distance / 8.0f;
    // With distance 80 the step is 10, and a span of 42 becomes ceil(4.21) * 10 = 50. The added
    // 0.01 gives even a zero span one full step, so the divisions by texel size below never see
    // zero.
    const float width = std::ceil((hi.x - lo.x) / step + 0.01f) * step;
    const float height = std::ceil((hi.y - lo.y) / step + 0.01f) * step;
    const float texelX = width / float(std::max(1, mapSize)), texelY = height / float(std::max(1, mapSize));
    // Moves the centre down to a whole texel. A width of 64 on a 1024 map has texels of 0.0625, so
    // a centre of 10.1 becomes 161 * 0.0625 = 10.0625.
    const float cx = std::floor((lo.x + hi.x) * 0.5f / texelX) * texelX;
    const float cy = std::floor((lo.y + hi.y) * 0.5f / texelY) * texelY;
    // A caster throws its shadow on a receiver below it along the light, within the height range.
    const float reach = (heights.y - heights.x) / std::max(0.2f, std::abs(d.y)) + 1.0f;
    // The light view looks down -Z, so the nearest point has the largest z and the planes are
    // negated. The near plane is pulled back by `reach` to take in casters outside the camera's
    // view: heights 0 to 20 with d.y = -0.5 give 20 / 0.5 + 1 = 41. The 0.2 floor keeps a grazing
    // light from stretching the box without limit.
    const glm::mat4 proj = glm::ortho(cx - width * 0.5f, cx + width * 0.5f, cy - height * 0.5f, cy + height * 0.5f,
                                      -hi.z - reach, -lo.z + 1.0f);
    lightMatrix = proj * view;
    return true;
}

float ForwardPass::DepthBias(const DirectionalLight& light, const CameraView& camera, const glm::mat4& lightMatrix)
{
    // The lights' settings were tuned on a box three times 1.15 shadow distances deep; the slope
    // part that grows with the texels is the shadow pass's polygon offset.
    const float reach = std::max(1.0f, std::min(light.shadowDistance, camera.farPlane) * 0.5f) * 1.15f * 6.0f;
    // Row 2 of an orthographic view-projection is 2 / depth.
    const float perMetre = glm::length(glm::vec3(lightMatrix[0][2], lightMatrix[1][2], lightMatrix[2][2])) * 0.5f;
    // For a shadow distance of 80 and a farther far plane, `reach` is 40 * 1.15 * 6 = 276. In a
    // box 138 deep perMetre is 1 / 138, so the setting is doubled; a deeper box gets a
    // proportionally smaller value.
    return light.shadowBias * reach * perMetre;
}

// `accept` runs only after the mesh and material null checks, so predicates may dereference the
// material. The collected draws point into scene.items and the meshes' tiles, so neither may
// change until the draws are done.
template <class Accept>
void ForwardPass::Collect(const RenderScene& scene, const Frustum& frustum, const glm::vec3& eye, Accept accept,
                          std::vector<Draw>& out, int* culled) const
{
    out.clear();
    auto consider = [&](const DrawItem& item, const MeshTile* tile, const Bounds& local) {
        const Bounds world = WorldBounds(local, item.model);
        const glm::vec3 centre = world.Center();
        // Tests the sphere around the world box, which is larger than the box, so a part near the
        // frustum's edge may be kept though it is out of view. `culled` counts tiles separately,
        // not items.
        if (!frustum.IntersectsSphere(centre, glm::length(world.Extents()))) {
            if (culled)
                ++*culled;
            return;
        }
        out.push_back({&item, tile, glm::length(centre - eye)});
    };
    for (const DrawItem& item : scene.items) {
        if (!item.mesh || !item.material || !accept(item))
            continue;
        if (item.mesh->Tiles().empty()) {
            consider(item, nullptr, item.mesh->GetBounds());
            continue;
        }
        for (const MeshTile& tile : item.mesh->Tiles())
            consider(item, &tile, tile.bounds);
    }
}

namespace {

void DrawElements(const GpuMesh& gpu, const MeshTile* tile)
{
    // The vertex array also carries the index buffer binding, so a tile's offset is in bytes into
    // that buffer: firstIndex 300 starts at byte 1200.
    glBindVertexArray(gpu.vao);
    if (tile)
        glDrawElements(GL_TRIANGLES, GLsizei(tile->indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(uintptr_t(tile->firstIndex) * sizeof(uint32_t)));
    else
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace

void ForwardPass::RenderShadows(GpuCache& cache, const RenderScene& scene, const CameraView& camera, float aspect,
                                RenderStats& stats)
{
    // Cleared first, so every early return below leaves RenderGeometry drawing without shadows.
    m_ShadowReady = false;
    if (!ShadowsOn(scene))
        return;
    // The height range of everything opaque: where shadows can fall and be cast from.
    glm::vec2 heights(std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
    for (const DrawItem& item : scene.items) {
        if (!item.mesh || !item.material || item.material->blend != BlendMode::Opaque ||
            (item.layer & camera.cullingMask) == 0 || item.mesh->Data().indices.empty())
            continue;
        const Bounds world = WorldBounds(item.mesh->GetBounds(), item.model);
        heights = {std::min(heights.x, world.min.y), std::max(heights.y, world.max.y)};
    }
    const int size = m_Settings.shadowMapSize;
    // The map is requested only once the fit has succeeded, and the bias is computed after it
    // because it reads the fitted matrix.
    if (!FitLight(scene.environment, camera, aspect, heights, size, m_LightMatrix) ||
        !m_ShadowMap.Ensure(size, size, TargetFormat::DepthOnly, false))
        return;
    m_DepthBias = DepthBias(scene.environment.light, camera, m_LightMatrix);
    m_ShadowMap.Bind();
    // The scissor test and the depth mask both limit glClear, so they are set before the clear.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin parts (plates, track skirts) must cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    m_Shadow.Use();
    m_Shadow.Set("uLightViewProjection", m_LightMatrix);
    // Borrows m_Opaque for the casters; RenderGeometry refills it. The null counter keeps parts
    // outside the light's box out of the culled statistic.
    Collect(
        scene, Frustum::FromMatrix(m_LightMatrix), camera.position,
        [](const DrawItem& item) { return item.castShadows && item.material->blend == BlendMode::Opaque; }, m_Opaque,
        nullptr);
    for (const Draw& draw : m_Opaque) {
        const GpuMesh& gpu = cache.Get(*draw.item->mesh);
        if (gpu.indexCount == 0)
            continue;
        m_Shadow.Set("uModel", draw.item->model);
        DrawElements(gpu, draw.tile);
        ++stats.drawCalls;
    }
    // Left on, the offset would also shift the depths of the scene geometry drawn next.
    glDisable(GL_POLYGON_OFFSET_FILL);
    m_ShadowReady = true;
}

void ForwardPass::RenderSky(const RenderScene& scene, const CameraView& camera, float aspect, unsigned int emptyVao)
{
    const Sky& sky = scene.environment.sky;
    const DirectionalLight& light = scene.environment.light;
    glEnable(GL_DEPTH_TEST);  // on the far plane: only where the opaque pass left the cleared depth
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m_Sky.Use();
    m_Sky.Set("uInverseViewProjection", glm::inverse(camera.ProjectionMatrix(aspect) * camera.ViewMatrix()));
    m_Sky.Set("uZenith", sky.zenith);
    m_Sky.Set("uHorizon", sky.horizon);
    m_Sky.Set("uGround", sky.ground);
    // light.direction is the way the light travels, so the sun lies the opposite way.
    const glm::vec3 sun = glm::length(light.direction) > 1e-6f ? -glm::normalize(light.direction) : glm::vec3(0, 1, 0);
    m_Sky.Set("uSunDirection", sun);
    m_Sky.Set("uSunColor", light.color * light.intensity);
    const bool disc = light.enabled && sky.sunSize > 0;
    // Cosine of the disc's angular radius: a sunSize of 2 degrees gives cos(1°), about 0.99985.
    // The value 2 is above any cosine, so no direction can reach it when there is no disc.
    m_Sky.Set("uSunCos", disc ? std::cos(glm::radians(sky.sunSize * 0.5f)) : 2.0f);
    m_Sky.Set("uSunIntensity", sky.sunIntensity);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Expects Lit() to be in use with its per-view uniforms set, as RenderGeometry does; only per-item
// values are set here.
void ForwardPass::DrawLit(GpuCache& cache, const Draw& draw, RenderStats& stats)
{
    const DrawItem& item = *draw.item;
    const Material& m = *item.material;
    const GpuMesh& gpu = cache.Get(*item.mesh);
    if (gpu.indexCount == 0)
        return;
    GlProgram& lit = Lit();
    lit.Set("uModel", item.model);
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // scales a normal's x by 0.5.
    lit.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
    lit.Set("uUvTransform", glm::vec4(m.textureScale, m.textureOffset));
    lit.Set("uColor", m.color);
    lit.Set("uEmission", m.emission);
    lit.Set("uSpecular", m.specular);
    lit.Set("uShininess", std::max(1.0f, m.shininess));
    lit.Set("uLit", m.lit ? 1 : 0);
    lit.Set("uShadows", m_ShadowReady && m.receiveShadows ? 1 : 0);
    // Unit 0 must be active before cache.Get, which may bind a texture to upload it.
    // RenderGeometry enters with unit 1 active, and the upload would replace the shadow map there.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache.Get(m.texture.get()));
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    DrawElements(gpu, draw.tile);
    ++stats.drawCalls;
    // A null tile counts the whole mesh. Shadow draws add to drawCalls but not to triangles.
    stats.triangles += int(draw.tile ? draw.tile->indexCount : uint32_t(gpu.indexCount)) / 3;
}

void ForwardPass::RenderGeometry(GpuCache& cache, const RenderScene& scene, const CameraView& camera, float aspect,
                                 bool sky, unsigned int emptyVao, RenderStats& stats)
{
    const Environment& env = scene.environment;
    const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    const Frustum frustum = Frustum::FromMatrix(viewProjection);
    const uint32_t mask = camera.cullingMask;
    // The two predicates are complementary, so an item on the camera's layers lands in exactly one
    // list, and both calls add to the same culled count.
    Collect(
        scene, frustum, camera.position,
        [mask](const DrawItem& item) { return (item.layer & mask) != 0 && item.material->blend == BlendMode::Opaque; },
        m_Opaque, &stats.culled);
    Collect(
        scene, frustum, camera.position,
        [mask](const DrawItem& item) { return (item.layer & mask) != 0 && item.material->blend != BlendMode::Opaque; },
        m_Blended, &stats.culled);
    // Opaque items keep the scene's order: where content overlaps in one plane, the later one has
    // always won. Blended ones go far to near.
    std::sort(m_Blended.begin(), m_Blended.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

    GlProgram& lit = Lit();
    lit.Use();
    lit.Set("uViewProjection", viewProjection);
    // Without a shadow map this view, the matrix and bias may be left from an earlier one; DrawLit
    // then sends uShadows as 0.
    lit.Set("uLightViewProjection", m_LightMatrix);
    lit.Set("uTexture", 0);
    lit.Set("uShadowMap", 1);
    const glm::vec3 lightDir =
        glm::length(env.light.direction) > 1e-6f ? glm::normalize(env.light.direction) : glm::vec3(0, -1, 0);
    lit.Set("uLightDirection", lightDir);
    lit.Set("uLightColor", env.light.enabled ? env.light.color * env.light.intensity : glm::vec3(0.0f));
    lit.Set("uAmbient", env.ambient);
    lit.Set("uShadowStrength", std::clamp(env.light.shadowStrength, 0.0f, 1.0f));
    lit.Set("uShadowBias", m_DepthBias);
    lit.Set("uShadowTexel", glm::vec2(1.0f / float(m_Settings.shadowMapSize)));
    lit.Set("uCameraPosition", camera.position);
    lit.Set("uFogMode", env.fog.mode == FogMode::Off ? 0 : env.fog.mode == FogMode::Linear ? 1 : 2);
    lit.Set("uFogColor", env.fog.color);
    lit.Set("uFogParams", glm::vec3(env.fog.start, env.fog.end, env.fog.density));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_ShadowReady ? m_ShadowMap.DepthTexture() : 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);  // the engine's clockwise front faces, seen through the mirrored view
    glCullFace(GL_BACK);
    for (const Draw& draw : m_Opaque)
        DrawLit(cache, draw, stats);

    if (sky && env.sky.enabled) {
        RenderSky(scene, camera, aspect, emptyVao);
        // RenderSky switched programs. Uniforms belong to the program, so the values set above
        // still hold once it is back in use.
        lit.Use();
    }

    // Blended items test depth but do not write it, so opaque geometry hides them while
    // overlapping ones do not cut each other out.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Draw& draw : m_Blended) {
        // The separate alpha factors build up coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 =
        // 0.75, where GL_SRC_ALPHA for alpha too would give 0.5.
        if (draw.item->material->blend == BlendMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawLit(cache, draw, stats);
    }
    // A depth mask left off would also stop a later glClear from clearing depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Unbinds the shadow map, so it is not still bound for sampling when the next RenderShadows
    // draws into it.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace mg

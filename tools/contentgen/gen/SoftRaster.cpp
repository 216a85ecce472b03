/*
 * Draws a scene into an image on the CPU. SoftRender gathers the draw items and cameras, then
 * sends the items through DrawMesh twice, opaque first and blended second, over one shared Target.
 * DrawMesh lights the vertices, projects them, and fills triangles pixel by pixel against the
 * depth buffer, with Sample giving the texture colour. The finished float colours are turned into
 * bytes only at the end.
 */
#include "tools/contentgen/gen/SoftRaster.h"

#include "platform/engine/Scene.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace mg::content {
namespace {

// Both buffers hold w * h entries, row by row from the top, so one index serves colour and depth.
struct Target {
    int w, h;
    std::vector<glm::vec4> color;
    std::vector<float> depth;
};

// Without a texture the result is white, which leaves the material and vertex colours unchanged
// when multiplied in.
glm::vec4 Sample(const Material& m, glm::vec2 uv)
{
    if (!m.texture || m.texture->GetImage().Empty())
        return glm::vec4(1.0f);
    const Image& img = m.texture->GetImage();
    uv = uv * m.textureScale + m.textureOffset;
    // Keeps the fraction, so the texture repeats: 1.25 becomes 0.25 and -0.25 becomes 0.75. The
    // clamps below catch a fraction that rounds up to 1.
    uv -= glm::floor(uv);
    const int x = std::clamp(int(uv.x * float(img.width)), 0, img.width - 1);
    const int y = std::clamp(int(uv.y * float(img.height)), 0, img.height - 1);
    return glm::vec4(img.At(x, y)) / 255.0f;
}

void DrawMesh(Target& t, const mg::DrawItem& item, const glm::mat4& viewProj, const Environment& env, bool transparent)
{
    const MeshData& d = item.mesh->Data();
    const Material& m = *item.material;
    // Each pass takes only its own kind of material, so an item is drawn in one of the two passes
    // and skipped in the other.
    if ((m.blend != BlendMode::Opaque) != transparent)
        return;
    // The inverse transpose keeps normals perpendicular to their surface when the model matrix
    // scales unevenly.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    const glm::vec3 toSun = env.light.enabled ? -env.light.direction : glm::vec3(0, 1, 0);
    const float sun = env.light.enabled ? env.light.intensity : 0.0f;
    std::vector<glm::vec4> clip(d.positions.size());
    std::vector<glm::vec3> shade(d.positions.size());
    // Light is worked out once a vertex and blended across the triangle later. Unlit materials get
    // a factor of 1, and a mesh without normals is lit as if it faced straight up.
    for (size_t i = 0; i < d.positions.size(); ++i) {
        clip[i] = viewProj * item.model * glm::vec4(d.positions[i], 1.0f);
        const glm::vec3 n = d.normals.empty() ? glm::vec3(0, 1, 0) : glm::normalize(normalMatrix * d.normals[i]);
        const float ndl = m.lit ? std::max(0.0f, glm::dot(n, toSun)) : 1.0f;
        shade[i] = m.lit ? env.ambient + env.light.color * (sun * ndl) : glm::vec3(1.0f);
    }
    for (size_t k = 0; k + 2 < d.indices.size(); k += 3) {
        const uint32_t ia = d.indices[k], ib = d.indices[k + 1], ic = d.indices[k + 2];
        const glm::vec4 ca = clip[ia], cb = clip[ib], cc = clip[ic];
        if (ca.w <= 0.01f || cb.w <= 0.01f || cc.w <= 0.01f)
            continue;  // crossing the camera plane: content pictures never need it
        // Clip space to pixels, with y turned over because row 0 is the top. On a target 200 wide,
        // x / w = 0.5 lands at 150.
        auto screen = [&](const glm::vec4& c) {
            return glm::vec3((c.x / c.w * 0.5f + 0.5f) * float(t.w), (0.5f - c.y / c.w * 0.5f) * float(t.h), c.z / c.w);
        };
        const glm::vec3 a = screen(ca), b = screen(cb), c = screen(cc);
        // Twice the signed area. Dividing the weights by it makes them positive inside for either
        // winding, so both sides of a triangle are drawn; slivers near zero are dropped before
        // that division.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::abs(area) < 1e-8f)
            continue;
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(t.w - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(t.h - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                float w0 = (b.x - px) * (c.y - py) - (c.x - px) * (b.y - py);
                float w1 = (c.x - px) * (a.y - py) - (a.x - px) * (c.y - py);
                float w2 = (a.x - px) * (b.y - py) - (b.x - px) * (a.y - py);
                w0 /= area;
                w1 /= area;
                w2 /= area;
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                // Depth after the divide by w is linear on the screen, so the plain weights serve
                // here, unlike for the attributes below.
                const float z = a.z * w0 + b.z * w1 + c.z * w2;
                const size_t at = size_t(y) * size_t(t.w) + size_t(x);
                if (z >= t.depth[at])
                    continue;
                // Perspective-correct attributes.
                const float p0 = w0 / ca.w, p1 = w1 / cb.w, p2 = w2 / cc.w, ps = p0 + p1 + p2;
                // Each corner counts by its weight over w. Midway on the screen between corners
                // with w of 1 and 3, the nearer one supplies 3/4 of the value.
                auto lerp = [&](const auto& va, const auto& vb, const auto& vc) {
                    return (va * p0 + vb * p1 + vc * p2) / ps;
                };
                const glm::vec2 uv = d.uvs.empty() ? glm::vec2(0) : lerp(d.uvs[ia], d.uvs[ib], d.uvs[ic]);
                const glm::vec4 vc = d.colors.empty() ? glm::vec4(1) : lerp(d.colors[ia], d.colors[ib], d.colors[ic]);
                const glm::vec3 light = lerp(shade[ia], shade[ib], shade[ic]);
                const glm::vec4 base = Sample(m, uv) * m.color * vc;
                const glm::vec3 rgb = glm::vec3(base) * light + m.emission;
                if (transparent) {
                    // Blends over what is there but leaves the depth alone, so a blended surface
                    // doesn't hide another drawn after it. Opaque surfaces in front still hide it,
                    // through the test above.
                    t.color[at] = glm::vec4(glm::mix(glm::vec3(t.color[at]), rgb, base.a), 1.0f);
                } else {
                    t.color[at] = glm::vec4(rgb, 1.0f);
                    t.depth[at] = z;
                }
            }
    }
}

}  // namespace

Image SoftRender(const Scene& scene, int width, int height)
{
    RenderScene items;
    std::vector<CameraView> cameras;
    RenderSystem::Gather(scene, items, cameras);
    Image out(width, height);
    // No camera means nothing to draw through, so the image goes back as constructed.
    if (cameras.empty())
        return out;
    const CameraView& cam = cameras.front();
    Target t{width, height, std::vector<glm::vec4>(size_t(width) * size_t(height), cam.clearColor),
             std::vector<float>(size_t(width) * size_t(height), std::numeric_limits<float>::max())};
    const glm::mat4 viewProj = cam.ProjectionMatrix(cam.Aspect(width, height)) * cam.ViewMatrix();
    // Blended items need the opaque colours and depths already in place, so the order of the
    // passes matters.
    for (bool transparent : {false, true})
        for (const mg::DrawItem& item : items.items)
            if (item.mesh && item.material)
                DrawMesh(t, item, viewProj, items.environment, transparent);
    // Light and emission can push a channel over 1, so it is clamped before it is scaled and
    // rounded to a byte: 0.2 becomes 51 and 1.7 becomes 255.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.Set(x, y,
                    glm::u8vec4(
                        glm::round(glm::clamp(t.color[size_t(y) * size_t(width) + size_t(x)], 0.0f, 1.0f) * 255.0f)));
    return out;
}

}  // namespace mg::content

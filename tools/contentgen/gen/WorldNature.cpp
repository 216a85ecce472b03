/*
 * Builds the natural props and ground debris: stones, trees, plants, craters and rubble. Each
 * builder seeds its own random stream from theme and variant, shapes the prop from lumps,
 * cylinders, cones or flat polygons, and ends in Finish with a collider size and spacing figures.
 * Colours come mostly from the theme, so the same shapes suit different worlds. Tree colliders
 * cover only the trunk area, leaving the crowns free, while bushes and craters are finished
 * without collision.
 */
#include "tools/contentgen/gen/PropKit.h"

#include "tools/contentgen/gen/Paint2D.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace mg::content::props {

PropModel Rock(const WorldTheme& th, int variant, bool boulder)
{
    MeshKit kit;
    kit.SetShade(GroundShade(2.0f));
    // The extra 100 sets boulders apart from rocks of the same variant, which would otherwise draw
    // the same numbers and come out as scaled copies.
    Rng r(th.seed * 31u + uint32_t(variant) * 7u + (boulder ? 100u : 0u));
    const glm::vec3 snow = th.snowCap;
    // A null cap means no snow. Otherwise it points at the local above, which stays alive through
    // both Lump calls.
    const glm::vec3* cap = th.snowOnProps ? &snow : nullptr;
    const float s = boulder ? 2.2f : 1.3f;
    const glm::vec3 radii(s * r.Range(0.9f, 1.3f), s * r.Range(0.55f, 0.8f), s * r.Range(0.8f, 1.1f));
    // The centre sits at 0.55 of the vertical radius, so the lower part of the stone is sunk and
    // it does not balance on a point.
    Lump(kit, {0, radii.y * 0.55f, 0}, radii, 0.45f, uint32_t(variant) + th.seed, th.propStone, cap);
    if (boulder) {  // a second stone leaning on the first
        const glm::vec3 r2 = radii * 0.55f;
        Lump(kit, {radii.x * 0.8f, r2.y * 0.5f, radii.z * 0.3f}, r2, 0.5f, uint32_t(variant) + th.seed + 9,
             th.propStone * 0.92f, cap);
    }
    // The box is fitted to the main stone only, at 85 percent of its width and depth, so that a
    // tank can brush past the rounded corners.
    const float w = radii.x * 1.7f, d = radii.z * 1.7f, h = radii.y * 1.4f;
    return Finish(kit, {w, h, d}, h * 0.5f, std::max(w, d) * 0.6f, boulder ? 7.0f : 6.0f);
}

PropModel Pine(const WorldTheme& th, int variant, bool snowy)
{
    MeshKit kit;
    kit.SetShade(GroundShade(5.0f));
    Rng r(th.seed * 17u + uint32_t(variant) * 3u + (snowy ? 50u : 0u));
    const float height = r.Range(7.0f, 10.0f), trunk = 0.26f;
    // Each variant its own shade of green, so a wood is not one colour.
    const glm::vec3 shades[3] = {{1.0f, 1.0f, 1.0f}, {0.78f, 0.86f, 0.8f}, {1.12f, 1.08f, 0.82f}};
    const glm::vec3 shade = shades[variant % 3];
    kit.SetSurface(Surface::Plain(th.propWood * 0.8f));
    kit.Cylinder({0, 0, 0}, {0, 2.2f, 0}, trunk, trunk * 0.8f, 7, false, true);
    const int tiers = 4;
    float base = 1.4f, radius = 2.5f;
    for (int i = 0; i < tiers; ++i) {
        // Each cone is 1.6 steps tall but the next starts 0.85 steps up, so the tiers overlap. For
        // height 9.4 the step is 2: bases at 1.4, 3.1, 4.8 and 6.5, tops at 4.6, 6.3, 8.0 and 9.7,
        // the last cut to 9.4.
        const float top = base + (height - 1.4f) / float(tiers) * 1.6f;
        const glm::vec3 green = th.propFoliage * shade * (0.85f + 0.12f * float(i)) * r.Range(0.92f, 1.08f);
        kit.SetSurface(Surface::Plain(green));
        kit.Cylinder({0, base, 0}, {0, std::min(top, height), 0}, radius, 0.06f, 9, true, false);
        if (snowy) {
            kit.SetSurface(Surface::Plain(th.snowCap * 0.97f));
            // Snow starts 28 percent up the cone, where the green has narrowed to about 0.72 of
            // its radius. The 0.74 used for the snow is slightly wider, so it lies over the
            // needles instead of inside them.
            const float sb = base + (top - base) * 0.28f;
            kit.Cylinder({0, sb + 0.05f, 0}, {0, std::min(top, height) + 0.04f, 0}, radius * 0.74f, 0.05f, 9, true,
                         false);
        }
        base += (height - 1.4f) / float(tiers) * 0.85f;
        radius *= 0.76f;
    }
    return Finish(kit, {0.9f, 3.0f, 0.9f}, 1.5f, 2.2f, 6.5f);
}

PropModel Broadleaf(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(5.0f));
    Rng r(th.seed * 13u + uint32_t(variant));
    kit.SetSurface(Surface::Plain(th.propWood));
    kit.Cylinder({0, 0, 0}, {0.2f, 3.4f, 0.1f}, 0.32f, 0.2f, 8, false, true);
    kit.Cylinder({0.1f, 2.6f, 0}, {1.1f, 3.8f, 0.3f}, 0.16f, 0.1f, 6, false, true);
    for (int i = 0; i < 4; ++i) {
        // Steps of 1.7 radians, about 97 degrees, spread the four lumps right round the trunk, and
        // the variant turns the whole crown.
        const float a = float(i) * 1.7f + float(variant);
        const glm::vec3 c(std::cos(a) * 1.2f, 4.2f + r.Range(-0.4f, 0.9f), std::sin(a) * 1.1f);
        const glm::vec3 shades[3] = {{1.05f, 1.1f, 0.9f}, {0.9f, 1.0f, 0.85f}, {1.3f, 1.15f, 0.7f}};
        Lump(kit, c, glm::vec3(r.Range(1.5f, 2.1f), r.Range(1.2f, 1.6f), r.Range(1.5f, 2.0f)), 0.4f,
             th.seed + uint32_t(i * 5 + variant), th.propFoliage * shades[variant % 3] * r.Range(0.95f, 1.15f));
    }
    return Finish(kit, {1.0f, 3.0f, 1.0f}, 1.5f, 2.6f, 6.5f);
}

PropModel Palm(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(6.0f));
    Rng r(th.seed * 19u + uint32_t(variant));
    glm::vec3 p(0.0f), dir = glm::normalize(glm::vec3(r.Range(-0.3f, 0.3f), 1.0f, r.Range(-0.3f, 0.3f)));
    const glm::vec3 lean(r.Range(-0.08f, 0.08f), 0, r.Range(-0.08f, 0.08f));
    float rad = 0.28f;
    for (int i = 0; i < 7; ++i) {
        // Each piece starts where the last one ended and with the radius it ended on, so the trunk
        // has no steps. Adding the same lean every time bends it in one smooth curve.
        const glm::vec3 q = p + dir * 1.05f;
        kit.SetSurface(Surface::Plain(th.propWood * (i % 2 ? 1.0f : 0.85f)));
        kit.Cylinder(p, q, rad, rad * 0.93f, 8, i == 0, false);
        p = q;
        rad *= 0.93f;
        dir = glm::normalize(dir + lean);
    }
    const int fronds = 8;
    for (int i = 0; i < fronds; ++i) {
        // Fronds are 45 degrees apart with up to 0.4 radians (23 degrees) of jitter, so neighbours
        // never swap places.
        const float a = glm::two_pi<float>() * float(i) / float(fronds) + r.Range(0.0f, 0.4f);
        const glm::vec3 out(std::cos(a), 0, std::sin(a));
        glm::vec3 q = p;
        for (int k = 0; k < 3; ++k) {
            // The height change per piece is 0.35, then -0.2, then -0.75, so a frond rises first
            // and then droops.
            const glm::vec3 next = q + out * 1.1f + glm::vec3(0, 0.35f - 0.55f * float(k), 0);
            kit.SetSurface(Surface::Plain(th.propFoliage * (1.1f - 0.12f * float(k))));
            // The outward step is always 1.1 along the ground, so this cross product with the up
            // axis cannot be zero.
            const glm::vec3 side = glm::normalize(glm::cross(next - q, glm::vec3(0, 1, 0))) * (0.42f - 0.1f * float(k));
            kit.Polygon({q - side, next - side * 0.6f, next + side * 0.6f, q + side}, glm::vec3(0, 1, 0));
            q = next;
        }
    }
    return Finish(kit, {0.8f, 3.0f, 0.8f}, 1.5f, 2.0f, 6.0f);
}

PropModel DeadTree(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(5.0f));
    Rng r(th.seed * 23u + uint32_t(variant));
    const glm::vec3 bark = th.propWood * 0.9f;
    kit.SetSurface(Surface::Plain(bark));
    kit.Cylinder({0, 0, 0}, {0.3f, 5.0f, 0}, 0.32f, 0.12f, 7, false, true);
    for (int i = 0; i < 4; ++i) {
        const float y = 2.0f + float(i) * 0.8f, a = float(i) * 2.3f + float(variant);
        // The start follows the trunk's lean, which is 0.3 over a height of 5, closely enough to
        // keep the branch root inside the wood.
        const glm::vec3 s(0.05f * y, y, 0);
        const glm::vec3 e = s + glm::vec3(std::cos(a) * 1.6f, r.Range(0.5f, 1.3f), std::sin(a) * 1.6f);
        kit.Cylinder(s, e, 0.12f, 0.04f, 5, false, true);
    }
    return Finish(kit, {0.9f, 3.0f, 0.9f}, 1.5f, 1.8f, 6.0f);
}

PropModel Bush(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(1.5f));
    Rng r(th.seed * 29u + uint32_t(variant));
    const glm::vec3 snow = th.snowCap;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 c(r.Range(-0.7f, 0.7f), 0.45f, r.Range(-0.7f, 0.7f));
        Lump(kit, c, glm::vec3(r.Range(0.6f, 0.9f), r.Range(0.45f, 0.65f), r.Range(0.6f, 0.9f)), 0.5f,
             th.seed + uint32_t(i + variant * 3), th.propFoliage * r.Range(1.0f, 1.3f),
             th.snowOnProps ? &snow : nullptr);
    }
    // The closing false turns collision off, so the layout files bushes under scenery and tanks
    // drive through them.
    return Finish(kit, {1.0f, 1.0f, 1.0f}, 0.5f, 1.2f, 3.0f, false);
}

PropModel Cactus(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(3.0f));
    Rng r(th.seed * 37u + uint32_t(variant));
    const glm::vec3 green(0.3f, 0.45f, 0.25f);
    const float h = r.Range(2.8f, 4.2f);
    kit.SetSurface(Surface::Plain(green));
    kit.Cylinder({0, 0, 0}, {0, h, 0}, 0.32f, 0.3f, 10, false, false);
    kit.Dome({0, h, 0}, 0.3f, 0.0f, 10, 3);
    for (float side : {-1.0f, 1.0f}) {
        // An arm leaves the trunk at 2.0 at most, below the shortest trunk of 2.8, so it is always
        // attached. The upright part starts 0.15 lower than the arm to cover the elbow.
        const float y = r.Range(1.2f, 2.0f), top = y + r.Range(0.9f, 1.5f);
        kit.Cylinder({0, y, 0}, {side * 0.85f, y, 0}, 0.2f, 0.2f, 8, false, false);
        kit.Cylinder({side * 0.85f, y - 0.15f, 0}, {side * 0.85f, top, 0}, 0.2f, 0.19f, 8, true, false);
        kit.Dome({side * 0.85f, top, 0}, 0.19f, 0.0f, 8, 2);
    }
    return Finish(kit, {1.4f, 3.0f, 0.7f}, 1.5f, 1.3f, 5.5f);
}

PropModel Crater(const WorldTheme& th, int variant)
{
    MeshKit kit;
    Rng r(th.seed * 71u + uint32_t(variant));
    const int seg = 18;
    const float outer = 3.2f, inner = 1.8f;
    // Each rim point is jittered once and reused for all rings and both neighbouring segments.
    // Drawing it afresh per segment would tear gaps between them.
    std::vector<glm::vec2> rim;
    for (int i = 0; i < seg; ++i)
        rim.push_back(glm::vec2(std::cos(float(i) / seg * glm::two_pi<float>()),
                                std::sin(float(i) / seg * glm::two_pi<float>())) *
                      r.Range(0.85f, 1.1f));
    const glm::vec3 scorch = th.dirt * 0.45f, earth = th.dirt * 0.8f;
    for (int i = 0; i < seg; ++i) {
        const glm::vec2 a = rim[i], b = rim[(i + 1) % seg];
        const glm::vec3 ao(a.x * outer, 0.02f, a.y * outer), bo(b.x * outer, 0.02f, b.y * outer);
        // The crest is at radius 2.3 and height 0.35. From the outer edge at 0.02 the ground
        // climbs to it, falls to 0.05 at radius 1.8 and ends at -0.05 in the middle.
        const glm::vec3 am(a.x * (inner + 0.5f), 0.35f, a.y * (inner + 0.5f)),
            bm(b.x * (inner + 0.5f), 0.35f, b.y * (inner + 0.5f));
        const glm::vec3 ai(a.x * inner, 0.05f, a.y * inner), bi(b.x * inner, 0.05f, b.y * inner);
        kit.SetSurface(Surface::Plain(earth));
        kit.Quad(ao, bo, bm, am, {0, 1, 0});
        kit.SetSurface(Surface::Plain(scorch * 1.3f));
        kit.Quad(am, bm, bi, ai, {0, 1, 0});
        kit.SetSurface(Surface::Plain(scorch));
        kit.Polygon({ai, bi, {0, -0.05f, 0}}, {0, 1, 0});
    }
    PropModel m = Finish(kit, {1, 1, 1}, 0.5f, 3.2f, 2.0f, false);
    // No other builder here sets this flag. It is set after Finish because that call creates the
    // model.
    m.alignToGround = true;
    return m;
}

PropModel Rubble(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(1.0f));
    Rng r(th.seed * 73u + uint32_t(variant));
    for (int i = 0; i < 16; ++i) {
        const float a = r.Range(0.0f, glm::two_pi<float>()), d = r.Range(0.0f, 1.6f);
        // Pieces near the middle sit higher, 0.55 at the centre against 0.15 at the 1.6 edge,
        // which makes a heap. An even spread of distances also packs more of them towards the
        // middle.
        const glm::vec3 p(std::cos(a) * d, 0.15f + (1.6f - d) * 0.25f, std::sin(a) * d);
        // Every third piece is stone, six of the sixteen, and the rest take the wall colour, so
        // the heap looks like a fallen building.
        kit.SetSurface(Surface::Plain((i % 3 == 0 ? th.propStone : th.propWall) * r.Range(0.7f, 1.05f)));
        kit.SetTransform(Pose(p, r.Range(0.0f, 180.0f), r.Range(-30.0f, 30.0f), r.Range(-30.0f, 30.0f)));
        kit.Box({0, 0, 0}, {r.Range(0.4f, 0.9f), r.Range(0.2f, 0.45f), r.Range(0.3f, 0.7f)}, 0.04f);
    }
    kit.SetTransform(glm::mat4(1.0f));
    return Finish(kit, {3.0f, 0.9f, 3.0f}, 0.45f, 2.0f, 6.0f);
}

}  // namespace mg::content::props

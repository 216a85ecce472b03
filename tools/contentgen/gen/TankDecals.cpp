/*
 * Adds the emblems and numbers of a tank as flat quads lying just off its surfaces.
 * BuildTurretDecals casts rays at the finished turret mesh to find the walls, so that mesh must
 * exist first; BuildHullDecals works out its plates from the layout alone. Both take the emblem
 * from the tank's scheme and place quads through Decal, which Number also uses for its digits.
 */
#include "tools/contentgen/gen/Markings.h"
#include "tools/contentgen/gen/TankLayout.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace mg::content {
namespace {

// A flat decal: centre c, facing n, `right` along its width, sized w x h, showing rectangle uv.
void Decal(MeshKit& kit, const glm::vec3& c, const glm::vec3& n, const glm::vec3& right, float w, float h,
           const glm::vec4& uv, const glm::vec3& color)
{
    // `right` and `n` together decide which way is up, so callers have to pair them: right (-1, 0,
    // 0) with n (0, 0, 1) gives up (0, 1, 0), and the opposite `right` would turn the picture
    // upside down.
    const glm::vec3 up = glm::normalize(glm::cross(right, n));
    const glm::vec3 r = glm::normalize(right) * (w * 0.5f), u = up * (h * 0.5f);
    const glm::vec4 col(color, 1.0f);
    // uv.y is the top of the picture: the top edge of the decal.
    const uint32_t a = kit.AddVertex(c - r - u, n, {uv.x, uv.w}, col);
    const uint32_t b = kit.AddVertex(c + r - u, n, {uv.z, uv.w}, col);
    const uint32_t d = kit.AddVertex(c + r + u, n, {uv.z, uv.y}, col);
    const uint32_t e = kit.AddVertex(c - r + u, n, {uv.x, uv.y}, col);
    // The two triangles share the diagonal a-d and run the same way round.
    kit.AddTriangle(a, b, d);
    kit.AddTriangle(a, d, e);
}

// Centres the row of digits on `c`. The number must not be negative, since each character is
// turned into a digit index by subtracting '0'.
void Number(MeshKit& kit, int number, const glm::vec3& c, const glm::vec3& n, const glm::vec3& right, float h,
            const glm::vec3& color)
{
    const std::string digits = std::to_string(number);
    const float w = h * 0.5f, gap = h * 0.06f;
    const float total = float(digits.size()) * w + float(digits.size() - 1) * gap;
    const glm::vec3 r = glm::normalize(right);
    for (size_t i = 0; i < digits.size(); ++i) {
        // Offset of the digit's middle. With h = 1 and three digits the row is 1.62 wide and the
        // middles fall at -0.56, 0 and 0.56.
        const float offset = -total * 0.5f + w * 0.5f + float(i) * (w + gap);
        Decal(kit, c + r * offset, n, r, w, h, DigitUv(digits[i] - '0'), color);
    }
}

}  // namespace

void BuildTurretDecals(const TankLayout& lay, MeshKit& kit, const MeshData& turret)
{
    const SchemeDesc& s = lay.desc.scheme;
    const int emblem = EmblemIndex(s.emblem);
    const float y = lay.hullTop + 0.03f + lay.turretH * 0.45f;
    // Follows the turret height within limits: 0.8 gives 0.576, while 0.5 would give 0.36 and is
    // raised to 0.42.
    const float size = std::clamp(lay.turretH * 0.72f, 0.42f, 0.72f);
    for (float side : {-1.0f, 1.0f}) {
        // Painted flat on the wall where it is, leaning with it.
        auto onWall = [&](float z) {
            // The ray starts 10 units out to the side and runs inward, so it meets the outer wall
            // first. On a miss, an upright wall at half the turret width stands in. The small lift
            // along the normal keeps the decal from flickering against the armour.
            const auto hit = CastRay(turret, {side * 10.0f, y, z}, {-side, 0.0f, 0.0f});
            SurfaceHit at = hit.value_or(SurfaceHit{{side * lay.turretWid * 0.5f, y, z}, {side, 0, 0}});
            at.point += at.normal * 0.012f;
            return at;
        };
        const glm::vec3 up(0, 1, 0);
        if (emblem >= 0) {
            const SurfaceHit at = onWall(lay.turretZ + lay.turretLen * 0.12f);
            // The cross product changes sign with the side, so the picture reads the right way
            // round on both walls.
            Decal(kit, at.point, at.normal, glm::normalize(glm::cross(at.normal, up)), size, size, EmblemUv(emblem),
                  s.emblemColor);
        }
        if (s.number > 0) {
            // Cast again at its own z, because the wall may stand or lean differently there than
            // at the emblem. A number of 0 means none is shown.
            const SurfaceHit at = onWall(lay.turretZ - lay.turretLen * 0.3f);
            Number(kit, s.number, at.point, at.normal, glm::normalize(glm::cross(at.normal, up)), size * 0.62f,
                   s.emblemColor);
        }
    }
}

void BuildHullDecals(const TankLayout& lay, MeshKit& kit)
{
    const SchemeDesc& s = lay.desc.scheme;
    const int emblem = EmblemIndex(s.emblem);
    // A negative index means there is no emblem, which leaves both the front and the rear plate
    // bare.
    if (emblem < 0)
        return;
    // On the glacis, right of the driver: the plate's own frame keeps the decal flat on it.
    const float zf = lay.L * 0.5f - 0.08f, y0 = lay.trackTop + 0.12f;
    // The lower and upper edge of the sloped front plate on the centre line. Their difference
    // gives the slope, the outward normal and the length that sizes the decal: a plate 0.8 long
    // gives 0.44.
    const glm::vec3 lo(0, y0, zf), hi(0, lay.hullTop, lay.HullFrontTop());
    const glm::vec3 along = glm::normalize(hi - lo);
    const glm::vec3 n = glm::normalize(glm::cross(glm::vec3(1, 0, 0), along));
    const glm::vec3 c = glm::mix(lo, hi, 0.5f) + glm::vec3(lay.W * 0.26f, 0, 0) + n * 0.012f;
    const float size = std::clamp(glm::length(hi - lo) * 0.55f, 0.3f, 0.5f);
    Decal(kit, c, n, {-1, 0, 0}, size, size, EmblemUv(emblem), s.emblemColor);
    // And on the rear plate.
    const glm::vec3 rc(lay.W * 0.25f, lay.trackTop + lay.desc.hull.height * 0.2f, -lay.L * 0.5f + 0.088f);
    Decal(kit, rc, {0, 0, -1}, {1, 0, 0}, 0.32f, 0.32f, EmblemUv(emblem), s.emblemColor);
}

}  // namespace mg::content

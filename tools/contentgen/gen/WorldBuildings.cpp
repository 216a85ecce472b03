/*
 * Builds the meshes of houses, ruins, a bunker and a tower from boxes, prisms, cylinders and
 * lofts. Each public function feeds a MeshKit with shapes in local space, with the ground at y =
 * 0, and hands it to Finish along with an extent and placement numbers. The kit keeps state: a
 * surface or transform applies to the shapes added after it, so the order of calls matters. The
 * variant changes sizes, colours or parts, and Ruin also draws on a seeded generator.
 */
#include "tools/contentgen/gen/PropKit.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace mg::content::props {
namespace {

// Spreads count dark panes over the span x0 to x1, one in the middle of each equal share: from
// -3.2 to 3.2, three panes sit at about -2.13, 0 and 2.13. The sign of facing pushes them out of
// the wall at z. The dark surface stays set afterwards, so callers choose their own before adding
// more.
void Windows(MeshKit& kit, float x0, float x1, float z, float y, float h, int count, float facing)
{
    kit.SetSurface(Surface::Plain(glm::vec3(0.06f, 0.06f, 0.07f)));
    for (int i = 0; i < count; ++i) {
        const float x = x0 + (x1 - x0) * (float(i) + 0.5f) / float(count);
        kit.Box({x, y, z + facing * 0.01f}, {0.8f, h, 0.04f}, 0.0f);
    }
}

}  // namespace

PropModel Farmhouse(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(4.0f));
    const float w = 8.0f + float(variant), d = 6.0f, h = 3.6f;
    kit.SetSurface(Surface::Plain(th.propWall));
    kit.Box({0, h * 0.5f, 0}, {w, h, d}, 0.08f);
    // A pitched roof, one side broken open.
    kit.SetSurface(Surface::Plain(th.propRoof));
    // The profile is given as depth and height and drawn out along x. Its foot starts 0.05 under
    // the wall top to leave no gap. In variant 1, where w is 9, the roof stops at x = 0.9 instead
    // of 4.8.
    kit.Prism({{-d * 0.5f - 0.35f, h - 0.05f}, {d * 0.5f + 0.35f, h - 0.05f}, {0.0f, h + 2.4f}}, -w * 0.5f - 0.3f,
              variant == 1 ? w * 0.1f : w * 0.5f + 0.3f, 0.05f);
    if (variant == 1) {
        kit.SetSurface(Surface::Plain(th.propWood * 0.6f));
        // Bare rafters fill the open part: with w at 9 they stand at 1.35, 2.15, 2.95 and 3.75.
        for (float x = w * 0.15f; x < w * 0.5f; x += 0.8f)
            kit.Box({x, h + 1.1f, 0}, {0.12f, 0.12f, d * 0.9f}, 0.0f);
    }
    kit.SetSurface(Surface::Plain(th.propStone));
    kit.Box({w * 0.3f, h + 2.0f, -0.8f}, {0.6f, 1.6f, 0.6f}, 0.04f);
    Windows(kit, -w * 0.4f, w * 0.4f, d * 0.5f, h * 0.55f, 0.9f, 3, 1.0f);
    Windows(kit, -w * 0.4f, w * 0.4f, -d * 0.5f, h * 0.55f, 0.9f, 3, -1.0f);
    kit.SetSurface(Surface::Plain(th.propWood * 0.7f));
    kit.Box({0, 1.0f, d * 0.5f + 0.02f}, {1.0f, 2.0f, 0.06f}, 0.0f);
    return Finish(kit, {w + 0.4f, h + 2.0f, d + 0.4f}, (h + 2.0f) * 0.5f, std::max(w, d) * 0.65f, 10.0f);
}

PropModel Adobe(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(4.0f));
    const float w = 6.0f + float(variant) * 1.2f, d = 5.5f, h = 3.2f;
    kit.SetSurface(Surface::Plain(th.propWall));
    kit.Box({0, h * 0.5f, 0}, {w, h, d}, 0.25f);
    kit.SetSurface(Surface::Plain(th.propWall * 0.93f));
    kit.Box({0, h + 0.2f, 0}, {w - 0.1f, 0.4f, d - 0.1f}, 0.1f);
    kit.SetSurface(Surface::Plain(th.propWall * 0.8f));
    // Its top at h + 0.45 clears the slab below, which ends at h + 0.4, by 0.05. Lowered by more
    // than that, the darker roof would vanish inside the slab.
    kit.Box({0, h + 0.35f, 0}, {w - 0.7f, 0.2f, d - 0.7f}, 0.0f);  // the roof well inside the parapet
    if (variant != 0) {
        kit.SetSurface(Surface::Plain(th.propWall * 1.03f));
        // The upper room starts at h + 0.2, inside the slab, so no gap shows under it.
        kit.Box({-w * 0.22f, h + 1.4f, -d * 0.15f}, {w * 0.45f, 2.4f, d * 0.55f}, 0.2f);
    }
    kit.SetSurface(Surface::Plain(th.propWood));
    for (int i = 0; i < 5; ++i)
        kit.Cylinder({-w * 0.4f + float(i) * w * 0.2f, h - 0.3f, d * 0.5f - 0.3f},
                     {-w * 0.4f + float(i) * w * 0.2f, h - 0.3f, d * 0.5f + 0.45f}, 0.09f, 0.09f, 6);
    Windows(kit, -w * 0.35f, w * 0.35f, d * 0.5f, h * 0.6f, 0.7f, 2, 1.0f);
    kit.SetSurface(Surface::Plain(glm::vec3(0.08f, 0.06f, 0.05f)));
    kit.Box({w * 0.05f, 1.0f, -d * 0.5f - 0.01f}, {1.1f, 2.0f, 0.04f}, 0.0f);
    return Finish(kit, {w + 0.2f, h + 1.0f, d + 0.2f}, (h + 1.0f) * 0.5f, std::max(w, d) * 0.65f, 10.0f);
}

PropModel Bunker(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(2.0f));
    const float w = 8.0f, d = 6.0f, h = 2.2f;
    const glm::vec3 concrete(0.58f, 0.58f, 0.56f);
    kit.SetSurface(Surface::Plain(concrete * (0.95f + 0.05f * float(variant))));
    // Lists the corners in the same order for each ring, so that the loft joins matching corners;
    // a ring with another order would twist the walls.
    auto rect = [](float hx, float hz) { return std::vector<glm::vec2>{{hx, -hz}, {hx, hz}, {-hx, hz}, {-hx, -hz}}; };
    kit.Loft({{0.0f, rect(w * 0.5f + 0.6f, d * 0.5f + 0.6f)},
              {0.4f, rect(w * 0.5f, d * 0.5f)},
              {h, rect(w * 0.5f - 0.5f, d * 0.5f - 0.5f)}});
    kit.SetSurface(Surface::Plain(glm::vec3(0.04f)));
    // At this height, about 1.36, the sloping wall has drawn in to roughly z = 2.73, so the slit's
    // front at 2.95 stands clear of it.
    kit.Box({0, h * 0.62f, d * 0.5f - 0.3f}, {w * 0.55f, 0.28f, 0.5f}, 0.0f);
    if (th.snowOnProps) {
        kit.SetSurface(Surface::Plain(th.snowCap));
        kit.Box({0, h + 0.06f, 0}, {w - 1.0f, 0.14f, d - 1.0f}, 0.06f);
    }
    return Finish(kit, {w + 1.0f, h, d + 1.0f}, h * 0.5f, std::max(w, d) * 0.7f, 10.0f);
}

PropModel Cabin(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(3.5f));
    const float w = 6.5f + float(variant) * 0.8f, d = 5.0f, h = 2.8f;
    for (int row = 0; row < 7; ++row) {
        // Logs 0.4 thick step up by 0.38, so neighbours overlap by 0.02. The side walls' logs sit
        // half a step higher, at y + 0.19, which lets the ends cross at the corners.
        const float y = 0.2f + float(row) * 0.38f;
        const glm::vec3 wood = th.propWood * (0.85f + 0.1f * float(row % 2));
        kit.SetSurface(Surface::Plain(wood));
        kit.Cylinder({-w * 0.5f - 0.2f, y, d * 0.5f}, {w * 0.5f + 0.2f, y, d * 0.5f}, 0.2f, 0.2f, 7);
        kit.Cylinder({-w * 0.5f - 0.2f, y, -d * 0.5f}, {w * 0.5f + 0.2f, y, -d * 0.5f}, 0.2f, 0.2f, 7);
        kit.Cylinder({-w * 0.5f, y + 0.19f, -d * 0.5f - 0.2f}, {-w * 0.5f, y + 0.19f, d * 0.5f + 0.2f}, 0.2f, 0.2f, 7);
        kit.Cylinder({w * 0.5f, y + 0.19f, -d * 0.5f - 0.2f}, {w * 0.5f, y + 0.19f, d * 0.5f + 0.2f}, 0.2f, 0.2f, 7);
    }
    kit.SetSurface(Surface::Plain(th.propWood * 0.6f));
    // Closes the chinks between the logs from inside. Its faces lie 0.1 in from the log axes, so
    // the logs still stand out from it.
    kit.Box({0, h * 0.5f, 0}, {w - 0.2f, h, d - 0.2f}, 0.0f);
    kit.SetSurface(Surface::Plain(th.snowOnProps ? th.snowCap : th.propRoof));
    kit.Prism({{-d * 0.5f - 0.6f, h}, {d * 0.5f + 0.6f, h}, {0.0f, h + 2.0f}}, -w * 0.5f - 0.5f, w * 0.5f + 0.5f,
              0.06f);
    kit.SetSurface(Surface::Plain(th.propStone));
    kit.Box({-w * 0.3f, h + 1.8f, 0.8f}, {0.6f, 1.4f, 0.6f}, 0.04f);
    Windows(kit, -w * 0.3f, w * 0.3f, d * 0.5f + 0.2f, 1.6f, 0.8f, 2, 1.0f);
    return Finish(kit, {w + 0.6f, h + 1.0f, d + 0.6f}, (h + 1.0f) * 0.5f, std::max(w, d) * 0.65f, 10.0f);
}

namespace {

// What is left of a house: which walls stand, how high each one still reaches from end to end, and
// what it was built of. Every variant has its own outline, so a street of them does not repeat.
struct RuinPlan {
    float w, d;
    int storeys;
    glm::vec3 wall;
    // Standing height (share of the full height) at the start and the end of each wall: front, back,
    // right, left; 0 at both ends for a wall that is gone.
    glm::vec2 front, back, right, left;
    bool gables = false;  // the end walls rise to the roof's point
    int door = -1;        // the bay of the front wall with a doorway
};

// The braces below fill RuinPlan by position, so a field added or moved there must be matched in
// each case.
RuinPlan PlanRuin(const WorldTheme& th, int variant)
{
    const glm::vec3 plaster = glm::mix(th.propWall, glm::vec3(0.78f, 0.74f, 0.66f), 0.6f);
    const glm::vec3 concrete = glm::mix(th.propStone, glm::vec3(0.6f), 0.3f);
    switch (variant % 3) {
    case 0:  // a corner of a tall brick house, falling away along both streets
        return {11.0f, 8.0f, 3, th.propWall, {1.0f, 0.3f}, {0, 0}, {0, 0}, {0.35f, 1.0f}, false, 2};
    case 1:  // a gutted plastered house: four walls to the eaves, gable ends, the roof gone
        return {9.5f, 7.5f, 2, plaster, {0.95f, 0.85f}, {0.9f, 0.7f}, {1.0f, 1.0f}, {1.0f, 0.9f}, true, 1};
    default:  // a concrete block caved in from one side
        return {12.5f, 8.5f, 3, concrete, {0.3f, 1.0f}, {0.4f, 0.6f}, {1.0f, 0.8f}, {0, 0}, false, -1};
    }
}

}  // namespace

PropModel Ruin(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(6.0f));
    // Seeded by theme and variant, so a given ruin repeats its outline. Adding or removing a draw
    // shifts the ones after it.
    Rng r(th.seed * 59u + uint32_t(variant) * 11u);
    const RuinPlan plan = PlanRuin(th, variant);
    const float w = plan.w, d = plan.d, t = 0.45f, sh = 3.1f;
    const float full = float(plan.storeys) * sh;
    // One wall: piers between window bays, sill and lintel bands recessed behind them, each bay
    // broken off at its own height along the wall's line of collapse.
    auto wall = [&](glm::vec3 centre, float length, bool alongX, glm::vec2 standing, int door) {
        if (standing.x <= 0 && standing.y <= 0)
            return;
        // Bays are at least 2.6 wide unless the minimum of two applies: a wall of 11.0 gets
        // int(4.23) = 4 bays of 2.75.
        const int bays = std::max(2, int(length / 2.6f));
        const float bay = length / float(bays);
        for (int b = 0; b < bays; ++b) {
            const float u = (float(b) + 0.5f) / float(bays);
            // Heights follow the line from start to end. For variant 0's front, full is 9.3 and
            // the shares 1.0 to 0.3 give about 8.49 in the first bay and 3.60 in the last, before
            // the random cut of up to 18 percent.
            const float top = full * glm::mix(standing.x, standing.y, u) * r.Range(0.82f, 1.0f);
            if (top < 0.6f)
                continue;
            const float off = -length * 0.5f + bay * (float(b) + 0.5f);
            const glm::vec3 at = centre + (alongX ? glm::vec3(off, 0, 0) : glm::vec3(0, 0, off));
            auto size = [&](float along, float height, float depth) {
                return alongX ? glm::vec3(along, height, depth) : glm::vec3(depth, height, along);
            };
            const glm::vec3 side = alongX ? glm::vec3(bay * 0.35f, 0, 0) : glm::vec3(0, 0, bay * 0.35f);
            kit.SetSurface(Surface::Plain(plan.wall * r.Range(0.85f, 1.05f)));
            // The piers cover 0.2 to 0.5 of a bay on either side of its middle, leaving an opening
            // of 0.4. The bands are 0.42 wide and so reach slightly into both piers.
            kit.Box(at - side + glm::vec3(0, top * 0.5f, 0), size(bay * 0.3f, top, t), 0.03f);
            kit.Box(at + side + glm::vec3(0, top * 0.5f, 0), size(bay * 0.3f, top * r.Range(0.8f, 1.0f), t), 0.03f);
            for (int s = 0; s < plan.storeys; ++s) {
                const float y0 = float(s) * sh;
                // Keeps bands from hanging above the broken edge: the sill needs 0.9 of wall over
                // the floor line, and the lintel a full storey.
                if (y0 + 0.9f > top)
                    break;
                // A doorway is simply a ground-floor bay without its sill.
                if (!(s == 0 && b == door))
                    kit.Box(at + glm::vec3(0, y0 + 0.45f, 0), size(bay * 0.42f, 0.9f, t * 0.8f), 0.02f);
                if (y0 + sh <= top)
                    kit.Box(at + glm::vec3(0, y0 + sh - 0.3f, 0), size(bay * 0.42f, 0.6f, t * 0.8f), 0.02f);
            }
        }
    };
    wall({0, 0, d * 0.5f}, w, true, plan.front, plan.door);
    wall({0, 0, -d * 0.5f}, w, true, plan.back, -1);
    // The side walls are shorter by one wall thickness, so they end at the inner faces of the
    // front and back walls instead of overlapping them.
    wall({w * 0.5f, 0, 0}, d - t, false, plan.right, -1);
    wall({-w * 0.5f, 0, 0}, d - t, false, plan.left, -1);
    if (plan.gables) {
        // The end walls' triangles stand above the eaves, one with its chimney; a few rafters remain.
        kit.SetSurface(Surface::Plain(plan.wall * 0.95f));
        for (float x : {-w * 0.5f, w * 0.5f})
            kit.Prism({{-d * 0.5f + 0.1f, full - 0.1f}, {d * 0.5f - 0.1f, full - 0.1f}, {0.0f, full + 2.6f}},
                      x - t * 0.5f, x + t * 0.5f, 0.03f);
        kit.SetSurface(Surface::Plain(th.propStone));
        kit.Box({w * 0.5f - 0.2f, full + 2.4f, 0.4f}, {0.8f, 2.0f, 0.7f}, 0.04f);
        kit.SetSurface(Surface::Plain(th.propWood * 0.55f));
        for (int i = 0; i < 3; ++i) {
            const float x = w * 0.5f - 0.6f - float(i) * 0.9f;
            for (float side : {-1.0f, 1.0f}) {
                // With d at 7.5 a rafter is 4.35 long; leaning 40 degrees, it runs from about full
                // - 0.15 to full + 2.65, close to the gable's own peak at full + 2.6.
                kit.SetTransform(Pose({x, full + 1.25f, side * d * 0.25f}, 0.0f, side * 40.0f));
                kit.Box({0, 0, 0}, {0.14f, 0.14f, d * 0.58f}, 0.0f);
            }
        }
        kit.SetTransform(glm::mat4(1.0f));
    }
    // A fallen floor inside, and rubble spilling out (a heap where walls came down).
    kit.SetSurface(Surface::Plain(glm::vec3(0.5f, 0.48f, 0.45f)));
    kit.SetTransform(Pose({0, sh * 0.6f, 0}, 0, 0, variant == 2 ? -22.0f : 14.0f));
    kit.Box({0, 0, 0}, {w * 0.7f, 0.25f, d - 1.0f}, 0.02f);
    kit.SetTransform(glm::mat4(1.0f));
    const int pieces = plan.gables ? 12 : 26;
    for (int i = 0; i < pieces; ++i) {
        const float a = r.Range(0.0f, glm::two_pi<float>());
        // The pieces form a ring along the walls, not a filled heap: for w = 11 and a = 0 one
        // lands 3.6 to 6.3 from the middle, on either side of the wall at 5.5.
        const glm::vec3 p(std::cos(a) * (w * 0.5f + r.Range(-1.5f, 1.5f)) * 0.9f, r.Range(0.1f, 0.4f),
                          std::sin(a) * (d * 0.5f + r.Range(-1.5f, 1.5f)) * 0.9f);
        kit.SetSurface(Surface::Plain(plan.wall * r.Range(0.7f, 1.0f)));
        kit.SetTransform(Pose(p, r.Range(0.0f, 90.0f), r.Range(-20.0f, 20.0f), r.Range(-20.0f, 20.0f)));
        kit.Box({0, 0, 0}, {r.Range(0.4f, 1.1f), r.Range(0.25f, 0.6f), r.Range(0.3f, 0.8f)}, 0.04f);
    }
    kit.SetTransform(glm::mat4(1.0f));
    return Finish(kit, {w + 0.5f, full, d + 0.5f}, full * 0.5f, std::max(w, d) * 0.62f, 7.5f);
}

PropModel Tower(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(10.0f));
    const float h = 9.0f + float(variant);
    kit.SetSurface(Surface::Plain(th.propWood * 0.8f));
    for (int i = 0; i < 4; ++i) {
        // The two low bits of i pick the corner: 0 is (-1, -1), 1 is (1, -1), 2 is (-1, 1) and 3
        // is (1, 1).
        const float sx = (i & 1) ? 1.0f : -1.0f, sz = (i & 2) ? 1.0f : -1.0f;
        kit.Cylinder({sx * 1.8f, 0, sz * 1.8f}, {sx * 1.2f, h, sz * 1.2f}, 0.14f, 0.12f, 6);
    }
    for (float y : {2.5f, 5.5f})
        for (int i = 0; i < 4; ++i) {
            const float a = float(i) * kPi * 0.5f;
            const glm::vec3 p0(std::cos(a) * 1.6f, y, std::sin(a) * 1.6f),
                p1(std::cos(a + kPi * 0.5f) * 1.6f, y + 2.0f, std::sin(a + kPi * 0.5f) * 1.6f);
            kit.Cylinder(p0, p1, 0.07f, 0.07f, 5);
        }
    kit.SetSurface(Surface::Plain(glm::vec3(0.4f, 0.42f, 0.4f)));
    kit.Cylinder({0, h, 0}, {0, h + 3.0f, 0}, 2.0f, 2.0f, 16, true, false);
    kit.SetSurface(Surface::Plain(th.propRoof));
    kit.Cylinder({0, h + 3.0f, 0}, {0, h + 4.2f, 0}, 2.2f, 0.2f, 16, true, false);
    // These numbers do not follow h: the extent is 4.0 high and 4.2 wide, enough for the feet of
    // the legs, which stand 3.6 apart.
    return Finish(kit, {4.2f, 4.0f, 4.2f}, 2.0f, 3.0f, 9.0f);
}

}  // namespace mg::content::props

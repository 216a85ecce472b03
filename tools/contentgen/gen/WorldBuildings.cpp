/*
 * Builds the scenery buildings as PropModels from a theme's colours and a variant number. A
 * builder sets the ground shade on a fresh MeshKit, adds boxes, prisms, lofts and cylinders, then
 * hands the kit to Finish with a box size, half that box's height and two distances. The kit
 * carries state: SetSurface colours the shapes added after it and SetTransform places them, so the
 * order of calls decides the look and a changed transform must be reset. Shapes stand on y = 0
 * around the origin, and joined parts overlap slightly to leave no visible seams.
 */
#include "tools/contentgen/gen/PropKit.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace mg::content::props {
namespace {

// Spreads the panes by splitting x0..x1 into count equal cells and centring one in each. The
// smallest farmhouse passes -3.2 to 3.2 with a count of 3, giving x = -2.13, 0 and 2.13. A count
// of zero adds nothing.
void Windows(MeshKit& kit, float x0, float x1, float z, float y, float h, int count, float facing)
{
    kit.SetSurface(Surface::Plain(glm::vec3(0.06f, 0.06f, 0.07f)));
    for (int i = 0; i < count; ++i) {
        const float x = x0 + (x1 - x0) * (float(i) + 0.5f) / float(count);
        // facing is 1 or -1 and pushes the pane away from the wall plane. With a depth of 0.04 it
        // reaches 0.03 outside the wall and 0.01 into it, so no pane face is coplanar with the
        // wall.
        kit.Box({x, y, z + facing * 0.01f}, {0.8f, h, 0.04f}, 0.0f);
    }
}

}  // namespace

// Variant 0 has a full roof and variant 1 a half-open one; the width grows by one unit per
// variant, and the positions along x are fractions of it, so parts move with the walls.
PropModel Farmhouse(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(4.0f));
    const float w = 8.0f + float(variant), d = 6.0f, h = 3.6f;
    kit.SetSurface(Surface::Plain(th.propWall));
    kit.Box({0, h * 0.5f, 0}, {w, h, d}, 0.08f);
    // A pitched roof, one side broken open.
    kit.SetSurface(Surface::Plain(th.propRoof));
    // The eaves start 0.05 below the wall top, so roof and walls overlap. For variant 1 the prism
    // ends at w * 0.1, which is x = 0.9 with w = 9.
    kit.Prism({{-d * 0.5f - 0.35f, h - 0.05f}, {d * 0.5f + 0.35f, h - 0.05f}, {0.0f, h + 2.4f}}, -w * 0.5f - 0.3f,
              variant == 1 ? w * 0.1f : w * 0.5f + 0.3f, 0.05f);
    if (variant == 1) {
        kit.SetSurface(Surface::Plain(th.propWood * 0.6f));
        // The bare beams begin beyond the roof's cut end. With w = 9 they stand at x = 1.35, 2.15,
        // 2.95 and 3.75, stopping before the end wall at 4.5.
        for (float x = w * 0.15f; x < w * 0.5f; x += 0.8f)
            kit.Box({x, h + 1.1f, 0}, {0.12f, 0.12f, d * 0.9f}, 0.0f);
    }
    kit.SetSurface(Surface::Plain(th.propStone));
    // The chimney spans y = 4.8 to 6.4: its foot is below the roof slope at this z and its top is
    // above the ridge at 6.0.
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
    // A second box narrower by 0.05 on each side forms the parapet, from h to h + 0.4.
    kit.Box({0, h + 0.2f, 0}, {w - 0.1f, 0.4f, d - 0.1f}, 0.1f);
    kit.SetSurface(Surface::Plain(th.propWall * 0.8f));
    // The parapet box is solid, so a sunken roof would be hidden inside it. This darker slab
    // therefore tops out at h + 0.45, just 0.05 above the parapet.
    kit.Box({0, h + 0.35f, 0}, {w - 0.7f, 0.2f, d - 0.7f}, 0.0f);  // the roof well inside the parapet
    if (variant != 0) {
        kit.SetSurface(Surface::Plain(th.propWall * 1.03f));
        // The upper room starts at h + 0.2, inside the parapet box, and ends at h + 2.6. The box
        // given to Finish stops at h + 1.0, so the room rises above it.
        kit.Box({-w * 0.22f, h + 1.4f, -d * 0.15f}, {w * 0.45f, 2.4f, d * 0.55f}, 0.2f);
    }
    kit.SetSurface(Surface::Plain(th.propWood));
    // Five roof beams sit at -0.4, -0.2, 0, 0.2 and 0.4 of the width. They start 0.3 inside the
    // front wall and stick out 0.45.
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
    // Takes half extents and returns the corners in one fixed order, so that corner i of one loft
    // ring lines up with corner i of the next.
    auto rect = [](float hx, float hz) {
        return std::vector<glm::vec2>{{hx, -hz}, {hx, hz}, {-hx, hz}, {-hx, -hz}};
    };
    // The walls flare at the foot and lean inward above it: half widths of 4.6 at the ground, 4.0
    // at 0.4 and 3.5 at the roof.
    kit.Loft({{0.0f, rect(w * 0.5f + 0.6f, d * 0.5f + 0.6f)}, {0.4f, rect(w * 0.5f, d * 0.5f)},
              {h, rect(w * 0.5f - 0.5f, d * 0.5f - 0.5f)}});
    kit.SetSurface(Surface::Plain(glm::vec3(0.04f)));
    // The front leans, so the slit is a deep box. At its height of 1.36 the wall is at about z =
    // 2.73, while the box spans 2.45 to 2.95 and shows along its whole height.
    kit.Box({0, h * 0.62f, d * 0.5f - 0.3f}, {w * 0.55f, 0.28f, 0.5f}, 0.0f);
    if (th.snowOnProps) {
        kit.SetSurface(Surface::Plain(th.snowCap));
        // The slab matches the roof outline of 7 by 5 and sinks 0.01 into it, so the two faces do
        // not coincide.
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
        // Courses rise by 0.38 while the logs are 0.4 thick, so neighbours overlap by 0.02. The
        // seven rows have their centres at 0.2 up to 2.48.
        const float y = 0.2f + float(row) * 0.38f;
        const glm::vec3 wood = th.propWood * (0.85f + 0.1f * float(row % 2));
        kit.SetSurface(Surface::Plain(wood));
        kit.Cylinder({-w * 0.5f - 0.2f, y, d * 0.5f}, {w * 0.5f + 0.2f, y, d * 0.5f}, 0.2f, 0.2f, 7);
        kit.Cylinder({-w * 0.5f - 0.2f, y, -d * 0.5f}, {w * 0.5f + 0.2f, y, -d * 0.5f}, 0.2f, 0.2f, 7);
        // The side logs sit half a course higher than the front and back ones, and all of them run
        // 0.2 past the corners, which makes the ends interlock.
        kit.Cylinder({-w * 0.5f, y + 0.19f, -d * 0.5f - 0.2f}, {-w * 0.5f, y + 0.19f, d * 0.5f + 0.2f}, 0.2f, 0.2f, 7);
        kit.Cylinder({w * 0.5f, y + 0.19f, -d * 0.5f - 0.2f}, {w * 0.5f, y + 0.19f, d * 0.5f + 0.2f}, 0.2f, 0.2f, 7);
    }
    kit.SetSurface(Surface::Plain(th.propWood * 0.6f));
    // A dark core fills the space behind the logs. Its faces lie 0.1 inside the log centre lines,
    // so it closes the gaps between courses without covering the logs.
    kit.Box({0, h * 0.5f, 0}, {w - 0.2f, h, d - 0.2f}, 0.0f);
    kit.SetSurface(Surface::Plain(th.snowOnProps ? th.snowCap : th.propRoof));
    kit.Prism({{-d * 0.5f - 0.6f, h}, {d * 0.5f + 0.6f, h}, {0.0f, h + 2.0f}}, -w * 0.5f - 0.5f, w * 0.5f + 0.5f, 0.06f);
    kit.SetSurface(Surface::Plain(th.propStone));
    kit.Box({-w * 0.3f, h + 1.8f, 0.8f}, {0.6f, 1.4f, 0.6f}, 0.04f);
    // The wall plane passed here is d * 0.5 + 0.2, the outermost surface of the round logs; at d *
    // 0.5 the panes would be buried in them.
    Windows(kit, -w * 0.3f, w * 0.3f, d * 0.5f + 0.2f, 1.6f, 0.8f, 2, 1.0f);
    return Finish(kit, {w + 0.6f, h + 1.0f, d + 0.6f}, (h + 1.0f) * 0.5f, std::max(w, d) * 0.65f, 10.0f);
}

PropModel Ruin(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(6.0f));
    // The seed mixes theme and variant, so a ruin repeats for the same pair. Adding or moving a
    // draw changes all that is drawn after it.
    Rng r(th.seed * 59u + uint32_t(variant) * 11u);
    const float w = 10.0f + float(variant) * 1.5f, d = 8.0f, t = 0.45f;
    const int storeys = 2 + variant % 2;
    const float sh = 3.1f;
    auto wall = [&](glm::vec3 centre, float length, bool alongX) {
        // Bays are about 2.6 wide or more, with at least two per wall. A length of 10 gives 3 bays
        // of 3.33.
        const int bays = std::max(2, int(length / 2.6f));
        const float bay = length / float(bays);
        for (int b = 0; b < bays; ++b) {
            const float off = -length * 0.5f + bay * (float(b) + 0.5f);
            // A broken top: every bay stops at its own height.
            const float top = float(storeys) * sh * r.Range(0.45f, 1.0f);
            const glm::vec3 at = centre + (alongX ? glm::vec3(off, 0, 0) : glm::vec3(0, 0, off));
            const glm::vec3 pierSize = alongX ? glm::vec3(bay * 0.3f, top, t) : glm::vec3(t, top, bay * 0.3f);
            // Piers are 0.3 of a bay wide at offsets of 0.35, so they cover 0.2 to 0.5 on either
            // side and leave an opening of 0.4. The bands are 0.42 wide to bite into both piers.
            const glm::vec3 side = alongX ? glm::vec3(bay * 0.35f, 0, 0) : glm::vec3(0, 0, bay * 0.35f);
            kit.SetSurface(Surface::Plain(th.propWall * r.Range(0.85f, 1.05f)));
            kit.Box(at - side + glm::vec3(0, top * 0.5f, 0), pierSize, 0.03f);
            kit.Box(at + side + glm::vec3(0, top * 0.5f, 0), pierSize, 0.03f);
            // Sill and lintel bands between the piers, storey by storey, with the window holes open.
            for (int s = 0; s < storeys; ++s) {
                const float y0 = float(s) * sh;
                // With top = 5.0 the ground storey gets a sill and a lintel. The next one starts
                // at 3.1 and its sill ends at 4.0, so it fits, but its lintel would need 6.2 and
                // is left out.
                if (y0 + 0.9f > top)
                    break;
                const glm::vec3 band = alongX ? glm::vec3(bay * 0.42f, 0.9f, t) : glm::vec3(t, 0.9f, bay * 0.42f);
                kit.Box(at + glm::vec3(0, y0 + 0.45f, 0), band, 0.02f);
                if (y0 + sh <= top) {
                    const glm::vec3 lintel = alongX ? glm::vec3(bay * 0.42f, 0.6f, t) : glm::vec3(t, 0.6f, bay * 0.42f);
                    kit.Box(at + glm::vec3(0, y0 + sh - 0.3f, 0), lintel, 0.02f);
                }
            }
        }
    };
    wall({0, 0, d * 0.5f}, w, true);
    wall({0, 0, -d * 0.5f}, w, true);
    // The side walls are shortened by one wall thickness, so their ends meet the inner faces of
    // the long walls at z = 3.775 instead of overlapping them.
    wall({w * 0.5f, 0, 0}, d - t, false);
    wall({-w * 0.5f, 0, 0}, d - t, false);
    // A fallen floor inside, and rubble spilling out.
    kit.SetSurface(Surface::Plain(glm::vec3(0.5f, 0.48f, 0.45f)));
    kit.SetTransform(Pose({0, sh * 0.6f, 0}, 0, 0, 14.0f));
    kit.Box({0, 0, 0}, {w * 0.7f, 0.25f, d - 1.0f}, 0.02f);
    kit.SetTransform(glm::mat4(1.0f));
    for (int i = 0; i < 14; ++i) {
        const float a = r.Range(0.0f, glm::two_pi<float>());
        // The rubble follows an ellipse around the walls. With w = 10 its reach along x is 4.68 to
        // 5.85, so pieces land on both sides of the wall line at 5.
        const glm::vec3 p(std::cos(a) * (w * 0.5f + r.Range(0.2f, 1.5f)) * 0.9f, 0.2f,
                          std::sin(a) * (d * 0.5f + r.Range(0.2f, 1.5f)) * 0.9f);
        kit.SetSurface(Surface::Plain(th.propWall * r.Range(0.7f, 1.0f)));
        kit.SetTransform(Pose(p, r.Range(0.0f, 90.0f), r.Range(-20.0f, 20.0f), r.Range(-20.0f, 20.0f)));
        kit.Box({0, 0, 0}, {r.Range(0.4f, 1.0f), r.Range(0.25f, 0.5f), r.Range(0.3f, 0.7f)}, 0.04f);
    }
    kit.SetTransform(glm::mat4(1.0f));
    // Bay tops are at most storeys * sh, so this height covers the tallest possible pier, however
    // low the bays really broke off.
    const float hh = float(storeys) * sh;
    return Finish(kit, {w + 0.5f, hh, d + 0.5f}, hh * 0.5f, std::max(w, d) * 0.62f, 7.5f);
}

PropModel Tower(const WorldTheme& th, int variant)
{
    MeshKit kit;
    kit.SetShade(GroundShade(10.0f));
    const float h = 9.0f + float(variant);
    kit.SetSurface(Surface::Plain(th.propWood * 0.8f));
    for (int i = 0; i < 4; ++i) {
        // The two low bits of i pick the corner: 0 is (-,-), 1 is (+,-), 2 is (-,+) and 3 is
        // (+,+). The legs lean in from 1.8 to 1.2.
        const float sx = (i & 1) ? 1.0f : -1.0f, sz = (i & 2) ? 1.0f : -1.0f;
        kit.Cylinder({sx * 1.8f, 0, sz * 1.8f}, {sx * 1.2f, h, sz * 1.2f}, 0.14f, 0.12f, 6);
    }
    for (float y : {2.5f, 5.5f})
        for (int i = 0; i < 4; ++i) {
            // Each brace climbs 2.0 over a quarter turn. The first runs from (1.6, 0) at y = 2.5
            // to (0, 1.6) at y = 4.5.
            const float a = float(i) * kPi * 0.5f;
            const glm::vec3 p0(std::cos(a) * 1.6f, y, std::sin(a) * 1.6f), p1(std::cos(a + kPi * 0.5f) * 1.6f, y + 2.0f,
                                                                            std::sin(a + kPi * 0.5f) * 1.6f);
            kit.Cylinder(p0, p1, 0.07f, 0.07f, 5);
        }
    kit.SetSurface(Surface::Plain(glm::vec3(0.4f, 0.42f, 0.4f)));
    kit.Cylinder({0, h, 0}, {0, h + 3.0f, 0}, 2.0f, 2.0f, 16, true, false);
    kit.SetSurface(Surface::Plain(th.propRoof));
    kit.Cylinder({0, h + 3.0f, 0}, {0, h + 4.2f, 0}, 2.2f, 0.2f, 16, true, false);
    // The box covers just the lowest 4.0 units around the legs; the tank, from y = 9 upwards,
    // stays outside it.
    return Finish(kit, {4.2f, 4.0f, 4.2f}, 2.0f, 3.0f, 9.0f);
}

}  // namespace mg::content::props

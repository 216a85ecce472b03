/*
 * Builds the meshes, collision boxes and one painted image that furnish a world, from a theme, a
 * variant number or the world plan. BuildProp only picks a builder by kind; the other mesh
 * functions fill a MeshKit themselves: set a surface, add shapes, then hand the result over with
 * Take or, for props with a box and spacing, Finish. Surface and transform stay in force for the
 * shapes that follow, so call order decides what gets which colour. Some pairs agree only through
 * repeated numbers: the glow with the pod, and the pad's texture coordinates with the layout
 * PaintAllyPad draws.
 */
#include "tools/contentgen/gen/WorldProps.h"

#include "tools/contentgen/gen/Paint2D.h"
#include "tools/contentgen/gen/PropKit.h"
#include "tools/contentgen/gen/WorldTerrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace mg::content {

using props::Finish;
using props::GroundShade;
using props::kPi;
using props::Pose;

std::string PropName(PropKind kind)
{
    // The enum's integer value is the index, so this order has to follow PropKind exactly; a kind
    // inserted in the middle needs its name at the same place, or the names after it shift by one.
    static const char* const kNames[] = {
        "Rock",     "Boulder",   "Pine",      "SnowPine",    "Broadleaf",       "Palm",      "DeadTree",
        "Bush",     "Cactus",    "StoneWall", "SandbagWall", "ConcreteBarrier", "BrickWall", "LogWall",
        "TankTrap", "Farmhouse", "Adobe",     "Bunker",      "Cabin",           "Ruin",      "Tower",
        "Crates",   "Barrels",   "Wreck",     "Crater",      "Rubble"};
    return kNames[int(kind)];
}

PropModel BuildProp(PropKind kind, const WorldTheme& th, int v, const TankModel* wreckSource)
{
    using namespace props;
    switch (kind) {
    case PropKind::Rock: return Rock(th, v, false);
    case PropKind::Boulder: return Rock(th, v, true);
    case PropKind::Pine: return Pine(th, v, false);
    case PropKind::SnowPine: return Pine(th, v, true);
    case PropKind::Broadleaf: return Broadleaf(th, v);
    case PropKind::Palm: return Palm(th, v);
    case PropKind::DeadTree: return DeadTree(th, v);
    case PropKind::Bush: return Bush(th, v);
    case PropKind::Cactus: return Cactus(th, v);
    case PropKind::StoneWall: return StoneWall(th, v);
    case PropKind::SandbagWall: return Sandbags(th, v);
    case PropKind::ConcreteBarrier: return Barrier(th, v);
    case PropKind::BrickWall: return BrickWall(th, v);
    case PropKind::LogWall: return LogWall(th, v);
    case PropKind::TankTrap: return TankTrap(th, v);
    case PropKind::Farmhouse: return Farmhouse(th, v);
    case PropKind::Adobe: return Adobe(th, v);
    case PropKind::Bunker: return Bunker(th, v);
    case PropKind::Cabin: return Cabin(th, v);
    case PropKind::Ruin: return Ruin(th, v);
    case PropKind::Tower: return Tower(th, v);
    case PropKind::Crates: return Crates(th, v);
    case PropKind::Barrels: return Barrels(th, v);
    // Wrecks take their shape from a tank model and nothing from the theme, so wreckSource matters
    // only here.
    case PropKind::Wreck: return Wreck(v, wreckSource);
    case PropKind::Crater: return Crater(th, v);
    case PropKind::Rubble: return Rubble(th, v);
    }
    // Reached only by a value outside the cases above: the mesh is empty, but collides keeps its
    // default of true, along with the radius of 2 and the clearance of 6.
    return {};
}

MeshData BuildGrass(const WorldTheme& th, const WorldPlan& plan, const WorldTerrain& terrain)
{
    MeshKit kit;
    // One stream feeds the whole field, so adding, dropping or reordering a draw below changes the
    // tufts that come after it.
    Rng r(th.seed * 83u + 1u);
    int placed = 0;
    glm::vec2 centre(0.0f);
    // A rejected spot costs an attempt but does not count as placed. With 1500 tufts the loop
    // gives up after 6000 tries, so crowded ground can end up with fewer tufts than the theme asks
    // for.
    for (int attempt = 0; attempt < th.grassTufts * 4 && placed < th.grassTufts; ++attempt) {
        // In drifts: most tufts gather round a few hundred centres.
        if (placed % 6 == 0)
            centre = {r.Range(-95.0f, 95.0f), r.Range(-95.0f, 95.0f)};
        // The centre changes only while placed is a multiple of 6, so 1500 tufts make 250 drifts.
        // Until a drift has its first tuft, each failed try draws another centre, which keeps the
        // loop from sticking to one inside a lane or base.
        const glm::vec2 p = centre + glm::vec2(r.Range(-6.0f, 6.0f), r.Range(-6.0f, 6.0f));
        // A centre at 95 plus an offset of 6 can reach 101, hence the cut at 97. The margin of -6
        // shrinks the base discs, so grass grows to within 20 of the player base's centre although
        // its radius is 26.
        if (std::abs(p.x) > 97.0f || std::abs(p.y) > 97.0f || plan.LaneDistance(p) < 3.5f || plan.InBase(p, -6.0f))
            continue;
        const glm::vec3 n = terrain.Normal(p.x, p.y);
        // For a unit normal, 0.9 is the cosine of about 26 degrees; steeper ground stays bare.
        if (n.y < 0.9f)
            continue;
        const glm::vec3 base(p.x, terrain.Height(p.x, p.y) - 0.02f, p.y);
        const float h = r.Range(0.5f, 1.0f);
        const glm::vec3 tint = th.grass * r.Range(0.8f, 1.2f);
        for (int b = 0; b < 8; ++b) {
            const float a = r.Range(0.0f, glm::two_pi<float>());
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            // Level and at right angles to dir, so a blade is 0.14 wide at the foot, and its cross
            // product with the rising blade further down cannot be zero.
            const glm::vec3 side(-dir.z * 0.07f, 0.0f, dir.x * 0.07f);
            const glm::vec3 foot = base + dir * r.Range(0.0f, 0.18f);
            const glm::vec3 tip = foot + dir * r.Range(0.1f, 0.3f) + glm::vec3(0, h * r.Range(0.7f, 1.0f), 0);
            // Both faces, so a blade shows from either side.
            const glm::vec3 normal = glm::normalize(glm::cross(side, tip - foot));
            const glm::vec4 low(tint * 0.55f, 1.0f), high(tint * 1.15f, 1.0f);
            for (float face : {1.0f, -1.0f}) {
                const uint32_t i0 = kit.AddVertex(foot - side, normal * face, LiveryUv::kWhite, low);
                const uint32_t i1 = kit.AddVertex(foot + side, normal * face, LiveryUv::kWhite, low);
                const uint32_t i2 = kit.AddVertex(tip, normal * face, LiveryUv::kWhite, high);
                kit.AddTriangle(i0, i1, i2);
            }
        }
        ++placed;
    }
    return kit.Take();
}

MeshData BuildSpawnPod()
{
    MeshKit kit;
    // Corners lie at 0, 60, 120 degrees and so on. The posts below and BuildSpawnPodGlow use the
    // same angles, which keeps them on the hexagon's corners.
    auto hex = [](float r) {
        std::vector<glm::vec2> o;
        for (int i = 0; i < 6; ++i)
            o.emplace_back(std::cos(float(i) * kPi / 3.0f) * r, std::sin(float(i) * kPi / 3.0f) * r);
        return o;
    };
    kit.SetSurface(Surface::Plain(glm::vec3(0.2f, 0.2f, 0.22f)));
    kit.Loft({{0.0f, hex(4.6f)}, {0.12f, hex(4.4f)}, {0.16f, hex(4.2f)}});
    kit.SetSurface(Surface::Plain(glm::vec3(0.32f, 0.31f, 0.3f)));
    // Starts at 0.16, the height of the slab's last ring, so the raised plate rests on it without
    // a gap.
    kit.Loft({{0.16f, hex(3.2f)}, {0.2f, hex(3.1f)}});
    // Hazard chevrons at the corners and lamp posts.
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3.0f;
        const glm::vec3 c(std::cos(a) * 4.1f, 0.0f, std::sin(a) * 4.1f);
        kit.SetSurface(Surface::Plain(glm::vec3(0.16f)));
        kit.Cylinder(c, c + glm::vec3(0, 1.2f, 0), 0.09f, 0.07f, 6, false, true);
        kit.SetSurface(Surface::Plain(glm::vec3(0.75f, 0.6f, 0.12f)));
        const glm::vec3 m(std::cos(a + kPi / 6.0f) * 3.7f, 0.17f, std::sin(a + kPi / 6.0f) * 3.7f);
        // For i = 0 the post stands at 0 degrees and this plate at 30, the middle of an edge. The
        // yaw is then -30 + 90 = 60, which lays the 1.2 side along the edge; the angle is negated
        // because it runs from x towards z, against a positive turn about y.
        kit.SetTransform(Pose(m, -glm::degrees(a + kPi / 6.0f) + 90.0f));
        kit.Box({0, 0, 0}, {1.2f, 0.03f, 0.3f}, 0.0f);
        // Back to identity, or the next post would be built in this plate's space.
        kit.SetTransform(glm::mat4(1.0f));
    }
    return kit.Take();
}

MeshData BuildSpawnPodGlow()
{
    MeshKit kit;
    kit.SetSurface(Surface::Plain(glm::vec3(1.0f, 0.25f, 0.15f)));
    for (int i = 0; i < 6; ++i) {
        const float a0 = float(i) * kPi / 3.0f, a1 = float(i + 1) * kPi / 3.0f;
        const glm::vec3 p0(std::cos(a0), 0, std::sin(a0)), p1(std::cos(a1), 0, std::sin(a1));
        // The band falls from 0.21 at radius 3.3 to 0.18 at 3.6. That is outside the raised
        // plate's rim at 3.2 and above the slab's top at 0.16, so neither hides it.
        kit.Quad(p0 * 3.3f + glm::vec3(0, 0.21f, 0), p1 * 3.3f + glm::vec3(0, 0.21f, 0),
                 p1 * 3.6f + glm::vec3(0, 0.18f, 0), p0 * 3.6f + glm::vec3(0, 0.18f, 0), {0, 1, 0});
        // Same angles and 4.1 radius as the posts in BuildSpawnPod, just above their tops at 1.2;
        // moving the posts means moving these too.
        const glm::vec3 lamp(std::cos(a0) * 4.1f, 1.25f, std::sin(a0) * 4.1f);
        kit.Box(lamp, {0.2f, 0.14f, 0.2f}, 0.0f);
    }
    return kit.Take();
}

MeshData BuildAllyPad()
{
    // A low concrete slab with chamfered edges; the painted top carries the whole picture, the sides
    // sample its plain concrete.
    MeshKit kit;
    const float hx = 2.3f, hz = 3.8f, h = 0.07f, c = 0.06f;
    const glm::vec4 white(1.0f);
    // About pixel (38, 52) of the 128 by 208 picture: inside the 9 pixel band and short of the
    // first chevron, which begins at row 58. Paint added there would colour all four sides.
    const glm::vec2 concrete(0.3f, 0.25f);
    // v runs against z, so the +z end of the pad takes the low v. The corner at x = 2.24, z = 3.74
    // gets u = 0.987 and v = 0.008.
    auto uv = [&](float x, float z) { return glm::vec2(0.5f + x / (2.0f * hx), 0.5f - z / (2.0f * hz)); };
    const glm::vec3 up(0, 1, 0);
    const uint32_t a = kit.AddVertex({-hx + c, h, -hz + c}, up, uv(-hx + c, -hz + c), white);
    const uint32_t b = kit.AddVertex({hx - c, h, -hz + c}, up, uv(hx - c, -hz + c), white);
    const uint32_t d = kit.AddVertex({hx - c, h, hz - c}, up, uv(hx - c, hz - c), white);
    const uint32_t e = kit.AddVertex({-hx + c, h, hz - c}, up, uv(-hx + c, hz - c), white);
    kit.AddTriangle(a, b, d);
    kit.AddTriangle(a, d, e);
    // Each side: a chamfer from the top's edge out to the foot, sunk a little into the ground.
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = corners[i], q = corners[(i + 1) % 4];
        // The sum of two neighbouring corners points out through the side between them: for i = 0
        // it is (0, -2), giving (0, 1.2, -2) before normalising, outwards and up.
        const glm::vec3 n = glm::normalize(glm::vec3(p.x + q.x, 1.2f, p.y + q.y));
        const glm::vec3 t0(p.x * (hx - c), h, p.y * (hz - c)), t1(q.x * (hx - c), h, q.y * (hz - c));
        const glm::vec3 f0(p.x * hx, -0.04f, p.y * hz), f1(q.x * hx, -0.04f, q.y * hz);
        // The sides need vertices of their own, because their normal and texture point differ from
        // those of the top at the same positions.
        const uint32_t v0 = kit.AddVertex(t0, n, concrete, white), v1 = kit.AddVertex(t1, n, concrete, white);
        const uint32_t v2 = kit.AddVertex(f1, n, concrete, white), v3 = kit.AddVertex(f0, n, concrete, white);
        kit.AddTriangle(v0, v2, v1);
        kit.AddTriangle(v0, v3, v2);
    }
    return kit.Take();
}

Image PaintAllyPad()
{
    // Close to the proportions of the 4.6 by 7.6 pad, about 27 pixels to a unit both ways, so the
    // picture is hardly stretched.
    const int w = 128, hgt = 208;
    Raster r(w, hgt);
    // Weathered concrete.
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) {
            const float grain = Fbm(float(x) * 0.06f, float(y) * 0.06f, 71, 4);
            const float stain = std::max(0.0f, Fbm(float(x) * 0.02f, float(y) * 0.02f, 73) - 0.55f);
            // Stain only darkens, since noise under 0.55 was cut to zero: noise of 0.75 leaves 0.2
            // and takes 0.06 off the grey.
            const float k = 0.42f + 0.12f * grain + 0.04f * Hash01(x, y, 72) - 0.3f * stain;
            r.Set(x, y, {k * 0.98f, k * 0.97f, k * 0.92f, 1.0f});
        }
    // Hazard band round the edge, yellow and black on the diagonal.
    const float band = 9.0f, W = float(w), H = float(hgt);
    const glm::vec4 yellow(0.86f, 0.68f, 0.14f, 0.92f), black(0.08f, 0.08f, 0.08f, 0.9f);
    const std::array<glm::vec4, 4> edges = {glm::vec4(0, 0, W, band), glm::vec4(0, H - band, W, H),
                                            glm::vec4(0, 0, band, H), glm::vec4(W - band, 0, W, H)};
    for (const glm::vec4& e : edges) {
        auto clip = [&](glm::vec2 p) { return glm::clamp(p, glm::vec2(e.x, e.y), glm::vec2(e.z, e.w)); };
        const float run = e.w - e.y;  // 45 degree stripes across the band
        for (int i = 0; float(i) * 7.0f < W + H + run; ++i) {
            const float sx = float(i) * 7.0f - H;
            // On the top edge run is 9, so i = 30 gives sx = 2: a black stripe from columns 2 to 9
            // at row 0, leaning to columns 11 to 18 at row 9.
            r.FillPolygon(
                {clip({sx, e.y}), clip({sx + 7.0f, e.y}), clip({sx + 7.0f + run, e.w}), clip({sx + run, e.w})},
                i % 2 ? yellow : black);
        }
    }
    // Two white chevrons pointing the way the tank parks, nose first.
    for (float cy : {70.0f, 110.0f}) {
        const glm::vec4 paint(0.92f, 0.92f, 0.86f, 0.85f);
        // For cy = 70 the tip is at row 58 and the arms end at row 100. The tip points to the low
        // rows.
        r.FillPolygon({{24, cy + 16}, {64, cy - 12}, {104, cy + 16}, {104, cy + 30}, {64, cy + 2}, {24, cy + 30}},
                      paint);
    }
    // Worn paint: the concrete shows through in patches.
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x)
            if (Fbm(float(x) * 0.09f, float(y) * 0.09f, 74, 3) > 0.68f) {
                const float k = 0.44f + 0.08f * Hash01(x, y, 75);
                // Reads back what is already painted, so this pass has to come last; keeping 30
                // percent of it leaves a ghost of the markings in the worn patches.
                r.Set(x, y, glm::mix(r.At(x, y), glm::vec4(k, k * 0.99f, k * 0.94f, 1.0f), 0.7f));
            }
    return r.ToImage();
}

PropModel BuildTent(const WorldTheme& th)
{
    MeshKit kit;
    kit.SetShade(GroundShade(2.5f));
    const glm::vec3 canvas(0.42f, 0.44f, 0.3f);
    kit.SetSurface(Surface::Plain(canvas));
    kit.Prism({{-2.2f, 0.0f}, {2.2f, 0.0f}, {2.2f, 0.5f}, {0.0f, 2.6f}, {-2.2f, 0.5f}}, -3.0f, 3.0f, 0.04f);
    kit.SetSurface(Surface::Plain(glm::vec3(0.08f)));
    kit.Polygon({{-0.7f, 0.0f, 2.21f}, {0.7f, 0.0f, 2.21f}, {0.0f, 1.8f, 2.21f}}, {0, 0, 1});
    if (th.snowOnProps) {
        kit.SetSurface(Surface::Plain(th.snowCap));
        // The cap has to stay above the canvas along the whole slope: at 1.2 from the middle the
        // canvas is at about 1.45 and the snow at 1.6, and at the ridge it is 2.66 over 2.6.
        kit.Prism({{-1.2f, 1.6f}, {1.2f, 1.6f}, {0.0f, 2.66f}}, -3.0f, 3.0f, 0.0f);
    }
    // These follow the canvas by hand: 6.0 is its length from -3 to 3, 4.4 its width, 2.6 the
    // ridge and 1.3 half of that.
    return Finish(kit, {6.0f, 2.6f, 4.4f}, 1.3f, 3.5f, 6.0f);
}

PropModel BuildBanner(glm::vec3 cloth)
{
    MeshKit kit;
    kit.SetSurface(Surface::Plain(glm::vec3(0.25f)));
    kit.Cylinder({0, 0, 0}, {0, 6.0f, 0}, 0.08f, 0.06f, 8, false, true);
    kit.SetSurface(Surface::Plain(cloth));
    // A pennant in three folds, as if it caught the wind.
    const float x[4] = {0.0f, 0.7f, 1.4f, 2.2f};
    const float z[4] = {0.0f, 0.18f, -0.1f, 0.12f};
    for (int i = 0; i < 3; ++i) {
        // The cloth's drop shrinks by 0.22 of 1.2 a fold: 1.2, 0.94, 0.67, 0.41. Each fold's t1 is
        // the next one's t0, so the lower corners meet.
        const float t0 = 1.0f - float(i) * 0.22f, t1 = 1.0f - float(i + 1) * 0.22f;
        kit.Quad({x[i], 5.9f, z[i]}, {x[i + 1], 5.9f - 0.05f, z[i + 1]}, {x[i + 1], 5.9f - 1.2f * t1, z[i + 1]},
                 {x[i], 5.9f - 1.2f * t0, z[i]}, {0, 0, 1});
    }
    // The box covers the pole alone; the cloth reaches out to x = 2.2, well beyond it.
    PropModel m = Finish(kit, {0.4f, 6.0f, 0.4f}, 3.0f, 1.0f, 3.0f);
    return m;
}

PropModel BuildFuelTank()
{
    MeshKit kit;
    kit.SetShade(GroundShade(3.0f));
    kit.SetSurface(Surface::Plain(glm::vec3(0.4f, 0.42f, 0.36f)));
    // An axis at 1.6 with radius 1.4 puts the tank between 0.2 and 3.0, the height given to
    // Finish; the cradles below bridge the gap to the ground.
    kit.Cylinder({-3.0f, 1.6f, 0}, {3.0f, 1.6f, 0}, 1.4f, 1.4f, 18);
    kit.SetSurface(Surface::Plain(glm::vec3(0.25f)));
    for (float x : {-2.0f, 2.0f})
        kit.Box({x, 0.5f, 0}, {0.4f, 1.0f, 2.4f}, 0.02f);
    kit.SetSurface(Surface::Plain(glm::vec3(0.7f, 0.2f, 0.12f)));
    // The painted ring is 0.02 wider than the tank, so the two surfaces do not coincide and
    // flicker.
    kit.Cylinder({-1.0f, 1.6f, 0}, {-0.7f, 1.6f, 0}, 1.42f, 1.42f, 18, false, false);
    return Finish(kit, {6.2f, 3.0f, 3.0f}, 1.5f, 3.5f, 7.0f);
}

}  // namespace mg::content

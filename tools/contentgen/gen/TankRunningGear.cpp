/*
 * Builds the wheels and the track belts for both sides of the tank, in root space.
 * BuildRunningGear places road wheels, sprockets, idlers and rollers straight from the layout's
 * Wheel records. BuildTracks has BeltLoop wrap a line around those same records through
 * ConvexHull, then gives that line width and thickness. Because both read one set of wheels,
 * moving or resizing a wheel in the layout moves the belt with it. A `side` of -1 or 1 multiplies
 * x, so lengths along |x| are written once and mirrored.
 */
#include "tools/contentgen/gen/TankLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace mg::content {
namespace {

// The wished distance between belt samples; BeltLoop adjusts it slightly so that a whole number of
// steps goes round.
constexpr float kLinkPitch = 0.16f;
// One track texture repeat covers this much belt: the distance a tank drives in a second at full speed,
// so the scrolling the battle code applies (one repeat per second) keeps pace with the ground.
constexpr float kTrackRepeat = 5.12f;

// Stacks tyre, disc and hub cap from the inside out along `axis`. `xShift` is added to |x| before
// mirroring, so a positive value means outward on both sides. The disc starts 1 cm inside the
// tyre's outer face and the cap starts inside the disc, so the pieces overlap.
void RoadWheel(const TankLayout& lay, MeshKit& kit, float side, const Wheel& w, float width, bool painted,
               float xShift = 0.0f)
{
    const float x = lay.trackX + xShift;
    const float xo = side * (x + width * 0.5f), xi = side * (x - width * 0.5f);
    const glm::vec3 out(xo, w.y, w.z), in(xi, w.y, w.z);
    const glm::vec3 axis(side, 0, 0);
    // The tyre, rounded off toward the painted disc; the inner face is never seen.
    kit.SetSurface(Surface::Plain(lay.rubber));
    kit.Cylinder(in, out, w.r, w.r * 0.9f, 12, false, false);
    kit.SetSurface(painted ? Surface::Camo(0.95f) : Surface::Plain(lay.steel));
    kit.Cylinder(out - axis * 0.01f, out + axis * 0.025f, w.r * 0.86f, w.r * 0.74f, 12, false, true);
    kit.SetSurface(Surface::Trim());
    kit.Cylinder(out + axis * 0.02f, out + axis * 0.07f, w.r * 0.3f, w.r * 0.24f, 8, false, true);
}

// The drum stops at 0.86 of the wheel's radius and the teeth are centred at 0.9, so they stand out
// past it toward the belt.
void Sprocket(const TankLayout& lay, MeshKit& kit, float side, const Wheel& w)
{
    const float width = lay.trackW * 0.7f;
    const float xo = side * (lay.trackX + width * 0.5f), xi = side * (lay.trackX - width * 0.5f);
    const glm::vec3 axis(side, 0, 0);
    kit.SetSurface(Surface::Camo(0.85f));
    kit.Cylinder({xi, w.y, w.z}, {xo, w.y, w.z}, w.r * 0.86f, w.r * 0.86f, 12, false, true);
    // Teeth around the rim.
    kit.SetSurface(Surface::Plain(lay.darkSteel * 1.3f));
    const int teeth = 9;
    for (int i = 0; i < teeth; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(teeth);
        // The matrix turns about the hub and then moves to it, which lets each tooth be described
        // as if it stood straight above the origin. Nine teeth come 40 degrees apart.
        const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, w.y, w.z)), a, glm::vec3(1, 0, 0));
        kit.SetTransform(m);
        kit.Box({side * lay.trackX, w.r * 0.9f, 0}, {width * 0.9f, w.r * 0.2f, w.r * 0.22f}, 0.0f);
    }
    // The kit keeps its transform, so without this reset the hub cap and whatever is added later
    // would be turned and moved with the last tooth.
    kit.SetTransform(glm::mat4(1.0f));
    kit.SetSurface(Surface::Trim());
    kit.Cylinder({xo, w.y, w.z}, glm::vec3(xo, w.y, w.z) + axis * 0.08f, w.r * 0.35f, w.r * 0.28f, 8, false, true);
}

// A sample in the side view. Its vectors hold z in .x and y in .y, which is why BuildTracks swaps
// them when it makes a 3D point.
struct BeltPoint {
    glm::vec2 p;  // (z, y)
    glm::vec2 n;  // outward
};

// The monotone chain method: sort by z, then y, walk forward for the lower edge and back for the
// upper one. The list is taken by value because it gets sorted, and it must not be empty; BeltLoop
// passes at least 64 points.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> pts)
{
    std::sort(pts.begin(), pts.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(pts.size() * 2);
    size_t k = 0;
    for (const glm::vec2& p : pts) {
        // Drops the last kept point unless the path turns left there. From (0, 0) over (1, 1) to
        // (2, 0) the product is -2, so (1, 1) goes. Zero counts too, which removes duplicates and
        // points on a straight run.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // Starts at the last point but one, since the last already ends the lower edge. The limit `t`
    // keeps the way back from popping points of that finished edge.
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        const glm::vec2& p = pts[i];
        while (k >= t && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // The way back ends on the starting point again, so the repeat is cut off.
    hull.resize(k - 1);
    return hull;  // counter-clockwise in (z, y)
}

// The belt's centre line around every wheel, evenly spaced, counter-clockwise in (z, y).
std::vector<BeltPoint> BeltLoop(const TankLayout& lay, float spacing)
{
    std::vector<glm::vec2> pts;
    auto ring = [&](const Wheel& w) {
        // Half the belt's thickness is added so that its inner face, not its middle, rests on the
        // rim: a wheel of radius 0.4 with an 0.08 belt gives 0.44.
        const float r = w.r + lay.trackT * 0.5f;
        for (int i = 0; i < 32; ++i) {
            const float a = glm::two_pi<float>() * float(i) / 32.0f;
            pts.emplace_back(w.z + r * std::cos(a), w.y + r * std::sin(a));
        }
    };
    ring(lay.sprocket);
    ring(lay.idler);
    for (const Wheel& w : lay.roadWheels)
        ring(w);
    for (const Wheel& w : lay.rollers)
        ring(w);
    // The hull makes a taut belt without sag. A wheel or roller that lies inside the outline of
    // the others has no influence on it.
    const std::vector<glm::vec2> hull = ConvexHull(pts);
    float total = 0;
    for (size_t i = 0; i < hull.size(); ++i)
        total += glm::length(hull[(i + 1) % hull.size()] - hull[i]);
    // Rounding the count and then deriving the step spreads the remainder evenly: 12.1 of belt
    // gives 76 samples 0.1592 apart, with no short one at the end. Very small loops still get 16.
    const int count = std::max(16, int(std::round(total / spacing)));
    const float step = total / float(count);
    std::vector<BeltPoint> out;
    size_t seg = 0;
    float segStart = 0;
    for (int k = 0; k < count; ++k) {
        const float s = step * float(k);
        // `s` only grows, so `seg` carries on from the previous sample and the hull is walked
        // once. The bound on `seg` stops rounding error from running past the last segment.
        while (segStart + glm::length(hull[(seg + 1) % hull.size()] - hull[seg]) < s && seg + 1 < hull.size()) {
            segStart += glm::length(hull[(seg + 1) % hull.size()] - hull[seg]);
            ++seg;
        }
        const glm::vec2 a = hull[seg], b = hull[(seg + 1) % hull.size()];
        const float len = std::max(glm::length(b - a), 1e-6f);
        const glm::vec2 p = a + (b - a) * ((s - segStart) / len);
        out.push_back({p, glm::vec2(0)});
    }
    // Normals from the neighbours, so rounded ends shade smoothly.
    for (size_t i = 0; i < out.size(); ++i) {
        // Adding the size before subtracting 1 keeps the unsigned index from wrapping at i = 0.
        // Along the bottom run the loop heads toward +z, so t = (1, 0) gives the normal (0, -1),
        // straight down.
        const glm::vec2 t = out[(i + 1) % out.size()].p - out[(i + out.size() - 1) % out.size()].p;
        out[i].n = glm::normalize(glm::vec2(t.y, -t.x));  // right of a counter-clockwise loop: outward
    }
    return out;
}

}  // namespace

void BuildRunningGear(const TankLayout& lay, MeshKit& kit)
{
    const RunningGearDesc& g = lay.desc.gear;
    // Interleaved wheels are narrower so that two rows fit under one track. With trackW 0.6 they
    // are 0.252 wide and centred 0.135 either side of the middle, leaving 0.018 between the rows.
    const float width = lay.trackW * (g.interleaved ? 0.42f : 0.72f);
    for (float side : {-1.0f, 1.0f}) {
        for (size_t i = 0; i < lay.roadWheels.size(); ++i) {
            // Interleaved wheels stand in two rows, alternately out and in.
            const float xShift = g.interleaved ? (i % 2 == 0 ? 0.5f : -0.5f) * lay.trackW * 0.45f : 0.0f;
            RoadWheel(lay, kit, side, lay.roadWheels[i], width, true, xShift);
        }
        Sprocket(lay, kit, side, lay.sprocket);
        // The idler reuses the road wheel's shape with a bare steel disc in place of the painted
        // one.
        RoadWheel(lay, kit, side, lay.idler, lay.trackW * 0.6f, false);
        for (const Wheel& w : lay.rollers) {
            const float xo = side * (lay.trackX + lay.trackW * 0.3f), xi = side * (lay.trackX - lay.trackW * 0.3f);
            kit.SetSurface(Surface::Plain(lay.rubber * 1.5f));
            kit.Cylinder({xi, w.y, w.z}, {xo, w.y, w.z}, w.r, w.r, 10, false, true);
            // The bracket that holds it to the hull.
            kit.SetSurface(Surface::Plain(lay.darkSteel));
            kit.Box({side * (lay.trackX - lay.trackW * 0.4f), w.y, w.z}, {0.1f, 0.08f, 0.08f}, 0.0f);
        }
        // Suspension arms: short bars from the hull to each wheel hub.
        kit.SetSurface(Surface::Plain(lay.darkSteel));
        for (const Wheel& w : lay.roadWheels)
            kit.Box({side * (lay.innerHalf + 0.08f), w.y + 0.08f, w.z + 0.1f}, {0.16f, 0.1f, 0.3f}, 0.0f);
    }
}

void BuildTracks(const TankLayout& lay, MeshKit& kit)
{
    const std::vector<BeltPoint> loop = BeltLoop(lay, kLinkPitch);
    const size_t n = loop.size();
    const float half = lay.trackT * 0.5f;
    const glm::vec4 white(1.0f);
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * (lay.trackX - lay.trackW * 0.5f), x1 = side * (lay.trackX + lay.trackW * 0.5f);
        const float xOut = side > 0 ? x1 : x0, xIn = side > 0 ? x0 : x1;
        float s = 0;
        // The tread and the outer edge: the inner face and edge hide behind the wheels and the hull.
        std::vector<uint32_t> outerA, outerB, sideA, sideB;
        // Runs one step past the end to add the first sample again with its own u. Sharing the
        // first vertices would squeeze the whole texture run backward into the last link.
        for (size_t i = 0; i <= n; ++i) {
            const BeltPoint& b = loop[i % n];
            if (i > 0)
                s += glm::length(b.p - loop[i - 1].p);
            // Every other sample stands proud: the links' grousers on the silhouette.
            const float lift = (i % 2 == 0) ? 0.022f : 0.0f;
            const glm::vec2 o = b.p + b.n * (half + lift), in = b.p - b.n * half;
            const glm::vec3 n3(0, b.n.y, b.n.x);
            // u falls by 1 for every 5.12 of belt, so it goes well beyond 0 to 1 and the texture
            // has to repeat.
            const float u = -s / kTrackRepeat;
            outerA.push_back(kit.AddVertex({xIn, o.y, o.x}, n3, {u, 0.0f}, white));
            outerB.push_back(kit.AddVertex({xOut, o.y, o.x}, n3, {u, 1.0f}, white));
            const glm::vec3 sideN(side, 0, 0);
            // Repeats the position of the tread vertex just added but with a sideways normal, so
            // the edge stays sharp under light. The fixed v keeps this strip on a single line of
            // the texture, darkened to 0.8.
            sideA.push_back(kit.AddVertex({xOut, o.y, o.x}, sideN, {u, 0.98f}, white * 0.8f));
            sideB.push_back(kit.AddVertex({xOut, in.y, in.x}, sideN, {u, 0.98f}, white * 0.8f));
        }
        // Each step joins sample i to i + 1 with two quads. Index n is valid because of the extra
        // row added above.
        for (size_t i = 0; i < n; ++i) {
            kit.AddTriangle(outerA[i], outerB[i], outerB[i + 1]);
            kit.AddTriangle(outerA[i], outerB[i + 1], outerA[i + 1]);
            kit.AddTriangle(sideA[i], sideB[i], sideB[i + 1]);
            kit.AddTriangle(sideA[i], sideB[i + 1], sideA[i + 1]);
        }
    }
}

}  // namespace mg::content

/*
 * Builds the hull of a tank into a MeshKit from the measures in TankLayout, with +Z forward, +Y up
 * and the left side at negative x. BuildHull makes the body itself: lower hull, lofted upper hull,
 * fenders, turret collar, engine deck, hatch, mud flaps and skirts. BuildHullExtras then adds the
 * fittings that the description switches on, and should run second on the same kit, because Dozer
 * casts a ray at the geometry already there to find the nose. Surface and transform are state of
 * the kit, so a helper that sets a transform puts the identity back before it returns.
 */
#include "tools/contentgen/gen/TankLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace mg::content {
namespace {

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 RotX(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(1, 0, 0)); }

// The slope of the glacis as a frame: origin at its middle, +Y out of the plate, +Z down it.
glm::mat4 GlacisFrame(const TankLayout& lay)
{
    // The same nose position as zf in BuildHull, and a height within 0.02 of where its front()
    // starts to slope. Change them together, or the parts placed in this frame will float off the
    // plate or sink into it.
    const float zf = lay.L * 0.5f - 0.08f, y0 = lay.trackTop + 0.12f;
    const glm::vec3 lo(0, y0, zf), hi(0, lay.hullTop, lay.HullFrontTop());
    const glm::vec3 mid = (lo + hi) * 0.5f;
    // The lower edge is further forward, so lo.z - hi.z is the run of the plate: a rise of 0.7
    // over a run of 1.0 gives about 35 degrees. Turning by that about X tips +Z forward and down.
    const float angle = glm::degrees(std::atan2(hi.y - lo.y, lo.z - hi.z));  // above the horizontal
    return At(mid) * RotX(angle);
}

void EngineDeck(const TankLayout& lay, MeshKit& kit)
{
    const float rear = lay.HullRearTop() + 0.15f;
    const float turretRear = lay.turretZ - lay.turretLen * 0.5f - lay.desc.turret.bustle;
    // Stops 0.1 short of the turret's overhang, but is never shorter than 0.8 nor longer than 1.8.
    // With rear at -3.0 and turretRear at -1.7 the deck ends at -1.8 and is 1.2 long; with a
    // turret far back the 0.8 wins and the deck runs on beneath it.
    const float front = std::max(rear + 0.8f, std::min(turretRear - 0.1f, rear + 1.8f));
    const float y = lay.hullTop;
    // Grilles: a dark well with slats across it, left and right of the centre line.
    for (float side : {-1.0f, 1.0f}) {
        // Each grille covers 0.1 to 0.9 of the deck's half width, which leaves the middle free for
        // the access plate.
        const float half = lay.DeckHalf() * 0.4f, xc = side * lay.DeckHalf() * 0.5f;
        kit.SetSurface(Surface::Plain(lay.darkSteel * 0.6f));
        kit.Box({xc, y + 0.005f, (rear + front) * 0.5f}, {half * 2.0f, 0.02f, front - rear}, 0.0f);
        kit.SetSurface(Surface::Camo(0.92f));
        const int slats = std::max(3, int((front - rear) / 0.16f));
        for (int i = 0; i < slats; ++i) {
            // Slats sit in the middle of equal cells, so the margins at both ends match: a 1.2
            // deck gets 7 slats about 0.17 apart.
            const float z = rear + (front - rear) * (float(i) + 0.5f) / float(slats);
            kit.Box({xc, y + 0.035f, z}, {half * 2.0f, 0.04f, 0.07f}, 0.01f);
        }
    }
    // A raised access plate between the grilles.
    kit.SetSurface(Surface::Camo(1.04f));
    kit.Box({0, y + 0.03f, (rear + front) * 0.5f}, {lay.DeckHalf() * 0.15f, 0.06f, front - rear}, 0.015f);
}

void Exhausts(const TankLayout& lay, MeshKit& kit)
{
    const ExtrasDesc& e = lay.desc.extras;
    if (e.exhausts <= 0)
        return;
    const float zRear = -lay.L * 0.5f + 0.1f;
    const float y = lay.trackTop + lay.desc.hull.height * 0.45f;
    for (int i = 0; i < e.exhausts; ++i) {
        // A single exhaust goes in the centre, which also avoids dividing by zero. Two give t = 0
        // and 1, so with W at 3.3 they sit at about -0.91 and +0.91.
        const float t = e.exhausts == 1 ? 0.5f : float(i) / float(e.exhausts - 1);
        const float x = (t - 0.5f) * lay.W * 0.55f;
        if (e.bigExhausts) {
            kit.SetSurface(Surface::Camo(0.9f));
            kit.Box({x, y, zRear - 0.14f}, {0.42f, 0.34f, 0.26f}, 0.03f);
            kit.SetSurface(Surface::Plain({0.16f, 0.12f, 0.1f}));
            kit.Cylinder({x, y + 0.17f, zRear - 0.14f}, {x, y + 0.3f, zRear - 0.16f}, 0.08f, 0.07f, 10, false, true);
        } else {
            kit.SetSurface(Surface::Plain({0.25f, 0.19f, 0.15f}));
            kit.Cylinder({x, y, zRear}, {x, y - 0.04f, zRear - 0.32f}, 0.075f, 0.08f, 10, false, true);
            kit.SetSurface(Surface::Plain({0.05f, 0.05f, 0.05f}));
            // The dark disc starts 1 mm beyond the pipe's mouth and is narrower than it, so the
            // pipe's rim stays visible around the opening.
            kit.Cylinder({x, y - 0.04f, zRear - 0.321f}, {x, y - 0.04f, zRear - 0.33f}, 0.055f, 0.055f, 10, false,
                         true);
        }
    }
}

void Lights(const TankLayout& lay, MeshKit& kit)
{
    if (!lay.desc.extras.headlights)
        return;
    const float z = lay.L * 0.5f - 0.3f;
    const float y = lay.FenderTop() + 0.14f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * lay.FenderMid();
        kit.SetSurface(Surface::Camo(0.85f));
        kit.Box({x, lay.FenderTop() + 0.05f, z}, {0.1f, 0.1f, 0.1f}, 0.01f);
        kit.SetSurface(Surface::Plain(lay.steel));
        kit.Cylinder({x, y, z - 0.08f}, {x, y, z + 0.06f}, 0.075f, 0.09f, 12, true, false);
        kit.SetSurface(Surface::Plain(lay.glass * 1.3f));
        // Narrower than the 0.09 front of the housing, which leaves a steel rim around the lens.
        kit.Cylinder({x, y, z + 0.06f}, {x, y, z + 0.07f}, 0.075f, 0.075f, 12, false, true);
    }
}

void DriverHatch(const TankLayout& lay, MeshKit& kit)
{
    const float z = lay.HullFrontTop() - 0.25f;
    const float x = -lay.DeckHalf() * 0.5f;
    const float y = lay.hullTop;
    kit.SetSurface(Surface::Camo(1.05f));
    kit.BevelCylinder({x, y, z}, {x, y + 0.07f, z}, 0.3f, 0.03f, 16);
    kit.SetSurface(Surface::Plain(lay.darkSteel));
    kit.Box({x, y + 0.09f, z + 0.24f}, {0.28f, 0.05f, 0.04f}, 0.0f);  // vision block
    kit.SetSurface(Surface::Plain(lay.steel));
    kit.Box({x + 0.12f, y + 0.09f, z}, {0.04f, 0.03f, 0.2f}, 0.0f);  // handle
}

void SpareLinks(const TankLayout& lay, MeshKit& kit)
{
    if (lay.desc.tier < 2 || lay.desc.tankClass == TankClass::Light)
        return;
    const glm::mat4 frame = GlacisFrame(lay);
    kit.SetTransform(frame);
    kit.SetSurface(Surface::Plain(lay.darkSteel * 1.2f));
    // Tiers 2 and 3 get four links, tiers 4 and 5 get five.
    const int count = 3 + lay.desc.tier / 2;
    for (int i = 0; i < count; ++i) {
        // The row is centred on x = 0.55, off the middle of the plate: four links stand at 0.1,
        // 0.4, 0.7 and 1.0, with 0.04 between neighbours.
        const float x = (float(i) - float(count - 1) * 0.5f) * 0.3f + 0.55f;
        kit.Box({x, 0.03f, 0.05f}, {0.26f, 0.05f, 0.18f}, 0.015f);
    }
    // Without this reset everything built afterwards would be placed in the tilted glacis frame.
    kit.SetTransform(glm::mat4(1.0f));
}

void Skirts(const TankLayout& lay, MeshKit& kit)
{
    const HullDesc& h = lay.desc.hull;
    // Reactive armour on its own still gets the plates, because its side blocks are mounted on
    // them.
    if (!h.skirts && !h.reactive)
        return;
    const float z0 = -lay.L * 0.5f + 0.45f, z1 = lay.L * 0.5f - 0.55f;
    // Panels are stretched to fill the run exactly: a length of 6.8 leaves 5.8, which gives 5
    // panels of 1.16 each. The box is then made 0.05 shorter to leave a seam.
    const int panels = std::max(3, int((z1 - z0) / 1.05f));
    const float len = (z1 - z0) / float(panels);
    const float yTop = lay.trackTop + 0.02f, yBot = lay.trackTop - 0.52f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (lay.W * 0.5f + 0.07f);
        for (int i = 0; i < panels; ++i) {
            const float zc = z0 + len * (float(i) + 0.5f);
            kit.SetSurface(Surface::Camo(0.97f));
            kit.Box({x, (yTop + yBot) * 0.5f, zc}, {0.045f, yTop - yBot, len - 0.05f}, 0.012f);
            if (h.reactive) {
                kit.SetSurface(Surface::Camo(0.88f));
                // Two rows of two blocks on each panel. Their sizes follow len along the tank but
                // are fixed in height, and fit the 0.54 tall plate.
                for (int r = 0; r < 2; ++r)
                    for (int c = 0; c < 2; ++c)
                        kit.Box(
                            {x + side * 0.05f, yBot + 0.13f + float(r) * 0.24f, zc + (float(c) - 0.5f) * len * 0.48f},
                            {0.06f, 0.2f, len * 0.42f}, 0.012f);
            }
        }
        // Brackets holding the skirt off the hull.
        kit.SetSurface(Surface::Plain(lay.darkSteel));
        kit.Box({side * (lay.W * 0.5f - 0.02f), yTop - 0.02f, (z0 + z1) * 0.5f}, {0.08f, 0.03f, z1 - z0}, 0.0f);
    }
    if (h.reactive) {
        kit.SetTransform(GlacisFrame(lay));
        kit.SetSurface(Surface::Camo(0.9f));
        // Five columns by two rows, less the lower block of the middle column, so nine in all; row
        // 1 is the one further down the plate.
        for (int c = -2; c <= 2; ++c)
            for (int r = 0; r < 2; ++r)
                if (std::abs(c) != 0 || r != 1)
                    kit.Box({float(c) * 0.42f, 0.05f, -0.2f + float(r) * 0.36f}, {0.38f, 0.08f, 0.3f}, 0.015f);
        kit.SetTransform(glm::mat4(1.0f));
    }
}

void Spikes(const TankLayout& lay, MeshKit& kit)
{
    if (!lay.desc.hull.spikes)
        return;
    kit.SetSurface(Surface::Plain(lay.steel * 1.15f));
    // The minimum of 4 also keeps n - 1 above zero in the spacing below. A length of 6.8 gives 9
    // spikes, 0.725 apart, from -2.9 to 2.9.
    const int n = std::max(4, int(lay.L / 0.75f));
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < n; ++i) {
            const float z = -lay.L * 0.5f + 0.5f + (lay.L - 1.0f) * float(i) / float(n - 1);
            // With skirts the root moves out into the thickness of the skirt panel; otherwise it
            // starts just inside the hull's overall width.
            const float x = side * (lay.W * 0.5f + (lay.desc.hull.skirts ? 0.05f : -0.02f));
            const float y = lay.trackTop - 0.1f;
            kit.Cylinder({x, y, z}, {x + side * 0.32f, y + 0.06f, z}, 0.07f, 0.004f, 6, true, false);
        }
}

void Ram(const TankLayout& lay, MeshKit& kit)
{
    if (!lay.desc.hull.ram)
        return;
    // Two curved horns from the nose corners: short tapering bars, each a little more upturned.
    kit.SetSurface(Surface::Trim());
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 p(side * (lay.innerHalf - 0.15f), lay.trackTop - 0.05f, lay.L * 0.5f - 0.1f);
        glm::vec3 dir = glm::normalize(glm::vec3(side * 0.25f, 0.05f, 1.0f));
        float r = 0.16f;
        for (int k = 0; k < 4; ++k) {
            const glm::vec3 q = p + dir * 0.36f;
            // Each bar ends at the radius the next one starts with, so the joints line up: 0.16,
            // 0.125, 0.097, 0.076, then about 0.059 for the tip.
            kit.Cylinder(p, q, r, r * 0.78f, 12, k == 0, k == 3);
            p = q;
            r *= 0.78f;
            // Adding a mostly upward push bends the horn up and slightly outward. Normalizing
            // again keeps every bar 0.36 long.
            dir = glm::normalize(dir + glm::vec3(side * 0.08f, 0.32f, -0.05f));
        }
        kit.Cylinder(p, p + dir * 0.22f, r, 0.005f, 12, false, false);
    }
    kit.SetSurface(Surface::Camo(0.9f));
    // A bar across the nose that covers the roots of both horns.
    kit.Box({0, lay.trackTop - 0.05f, lay.L * 0.5f}, {lay.innerHalf * 2.0f, 0.36f, 0.16f}, 0.04f);
}

void Dozer(const TankLayout& lay, MeshKit& kit)
{
    if (!lay.desc.hull.dozer)
        return;
    const float z = lay.L * 0.5f + 0.28f;
    std::vector<glm::vec2> arc;  // (z, y): a curved blade seen from the side
    const float y0 = 0.12f, y1 = lay.trackTop + 0.1f;
    for (int i = 0; i <= 6; ++i) {
        const float t = float(i) / 6.0f;
        const float y = y0 + (y1 - y0) * t;
        // The front bulges by up to 0.176 at mid height and returns to z at both edges. The two
        // points added after the loop close the outline along a flat back.
        arc.emplace_back(z + 0.22f * std::sin(t * 3.14159f) * 0.8f, y);
    }
    arc.emplace_back(z - 0.08f, y1);
    arc.emplace_back(z - 0.08f, y0);
    kit.SetSurface(Surface::Accent());
    kit.Prism(arc, -lay.W * 0.5f - 0.05f, lay.W * 0.5f + 0.05f, 0.025f);
    kit.SetSurface(Surface::Plain(lay.steel * 1.3f));
    kit.Box({0, y0 + 0.02f, z + 0.02f}, {lay.W + 0.1f, 0.05f, 0.1f}, 0.01f);  // cutting edge
    // Push arms from the blade back into the nose plate, wherever the lower glacis slopes to.
    kit.SetSurface(Surface::Plain(lay.darkSteel));
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (lay.innerHalf - 0.1f);
        // The ray starts at z - 0.1, behind the blade's back at z - 0.08, so it cannot hit the
        // blade just built. It meets whatever is already in the kit, including the bar from Ram,
        // which is built earlier.
        const auto nose = CastRay(kit.Data(), {x, 0.7f, z - 0.1f}, {0, 0, -1});
        // The arm goes 0.08 past the hit so that its end is buried in the plate. If the ray finds
        // nothing, a fixed point near the nose is used.
        const float back = nose ? nose->point.z - 0.08f : lay.L * 0.5f - 0.3f;
        kit.Cylinder({x, 0.55f, z - 0.1f}, {x, 0.7f, back}, 0.06f, 0.06f, 8);
    }
}

void Stowage(const TankLayout& lay, MeshKit& kit)
{
    // The number adds up by steps: 1 gives the right bin, 2 the left bin and the tarpaulin, 3 the
    // jerrycans, 4 the beam, 5 the spare wheel. Higher values add nothing more.
    const int n = lay.desc.hull.stowage;
    if (n <= 0)
        return;
    const float y = lay.hullTop, fy = lay.FenderTop();
    const float zBack = lay.HullRearTop() + 0.25f;
    const float bw = lay.SideInset() + 0.02f;
    // Bins on the rear of the fenders.
    for (int i = 0; i < std::min(n, 2); ++i) {
        const float side = i == 0 ? 1.0f : -1.0f, x = side * lay.FenderMid();
        const float z = -lay.L * 0.5f + 0.75f;
        kit.SetSurface(Surface::Camo(0.86f));
        kit.Box({x, fy + 0.2f, z}, {bw, 0.4f, 0.9f}, 0.03f);
        kit.SetSurface(Surface::Plain(lay.steel));
        kit.Box({x, fy + 0.36f, z}, {bw + 0.02f, 0.025f, 0.05f}, 0.0f);
    }
    // A rolled tarpaulin across the rear deck.
    if (n >= 2) {
        const float hx = lay.DeckHalf() * 0.75f;
        kit.SetSurface(Surface::Plain(lay.canvas));
        kit.Cylinder({-hx, y + 0.13f, zBack}, {hx, y + 0.13f, zBack}, 0.13f, 0.13f, 12);
        kit.SetSurface(Surface::Plain(lay.wood * 0.7f));
        for (float x : {-0.6f, 0.6f})
            kit.Cylinder({x * hx, y + 0.13f, zBack}, {x * hx + 0.05f, y + 0.13f, zBack}, 0.14f, 0.14f, 12);
    }
    // Jerrycans on the rear plate.
    if (n >= 3) {
        kit.SetSurface(Surface::Accent());
        for (int i = 0; i < 2; ++i) {
            const float x = (float(i) - 0.5f) * 0.5f;
            // Half the can's depth is 0.08, so its front face meets the foot of the rear plate at
            // -L/2 + 0.1.
            kit.Box({x, lay.trackTop + 0.12f, -lay.L * 0.5f + 0.02f}, {0.34f, 0.44f, 0.16f}, 0.03f);
        }
    }
    // Spare road wheels and a beam for unditching on the front fenders.
    if (n >= 4) {
        kit.SetSurface(Surface::Plain(lay.wood));
        kit.Box({lay.FenderMid(), fy + 0.11f, 0.6f}, {bw * 0.8f, 0.2f, lay.L * 0.35f}, 0.02f);
    }
    if (n >= 5) {
        kit.SetSurface(Surface::Plain(lay.rubber));
        const float x = -lay.FenderMid();
        // Uses the running gear's own radius, so the spare matches the wheels it would replace;
        // its axle lies across the tank.
        kit.Cylinder({x - 0.08f, fy + 0.3f, 0.9f}, {x + 0.08f, fy + 0.3f, 0.9f}, lay.desc.gear.wheelRadius,
                     lay.desc.gear.wheelRadius, 16);
    }
}

void Tools(const TankLayout& lay, MeshKit& kit)
{
    if (!lay.desc.extras.tools)
        return;
    // Lying on the fenders: each centred its own half thickness above the plate.
    const float y = lay.FenderTop();
    const float x = -lay.FenderMid();
    // Shovel: blade and handle on the left fender.
    kit.SetSurface(Surface::Plain(lay.steel));
    kit.Box({x, y + 0.015f, 0.7f}, {0.2f, 0.03f, 0.26f}, 0.01f);
    kit.SetSurface(Surface::Plain(lay.wood));
    kit.Cylinder({x, y + 0.025f, 0.57f}, {x, y + 0.025f, -0.25f}, 0.025f, 0.025f, 6);
    // Tow cable along the right fender.
    kit.SetSurface(Surface::Plain(lay.darkSteel * 1.4f));
    const float xr = lay.FenderMid() + 0.03f;
    kit.Cylinder({xr, y + 0.03f, -1.0f}, {xr, y + 0.03f, 0.9f}, 0.03f, 0.03f, 6);
    // The second strand is offset by twice the radius, so the two lie side by side and just touch.
    kit.Cylinder({xr - 0.06f, y + 0.03f, -1.0f}, {xr - 0.06f, y + 0.03f, 0.9f}, 0.03f, 0.03f, 6);
    // Tow hooks on the nose.
    for (float side : {-1.0f, 1.0f}) {
        kit.SetSurface(Surface::Plain(lay.darkSteel));
        kit.Box({side * (lay.innerHalf - 0.25f), lay.trackTop - 0.12f, lay.L * 0.5f - 0.06f}, {0.1f, 0.14f, 0.16f},
                0.02f);
    }
}

void MudFlaps(const TankLayout& lay, MeshKit& kit)
{
    // Angled guards over the front and rear of each track.
    const float y = lay.trackTop - 0.02f;
    for (float side : {-1.0f, 1.0f}) {
        // From just inside the track to just outside it. On the left side x0 is the larger of the
        // two (-1.04 against -1.66 for W 3.3 and a 0.6 track), hence the min and max in the Prism
        // calls.
        const float x0 = side * (lay.W * 0.5f - lay.trackW - 0.01f), x1 = side * (lay.W * 0.5f + 0.01f);
        kit.SetSurface(Surface::Camo(0.95f));
        const float zf = lay.L * 0.5f - 0.08f;
        // Points are (z, y) pairs and run anticlockwise with z to the right and y up, as in the
        // other outlines given to Prism here. Keep that direction when editing them.
        kit.Prism({{zf - 0.05f, y - 0.02f}, {zf + 0.2f, y - 0.2f}, {zf + 0.23f, y - 0.16f}, {zf - 0.05f, y + 0.03f}},
                  std::min(x0, x1), std::max(x0, x1), 0.01f);
        const float zr = -lay.L * 0.5f + 0.1f;
        kit.Prism({{zr + 0.05f, y - 0.02f}, {zr + 0.05f, y + 0.03f}, {zr - 0.2f, y - 0.12f}, {zr - 0.17f, y - 0.16f}},
                  std::min(x0, x1), std::max(x0, x1), 0.01f);
    }
}

}  // namespace

void BuildHull(const TankLayout& lay, MeshKit& kit)
{
    const HullDesc& h = lay.desc.hull;
    const float b = h.bevel;
    // Lower hull between the tracks, with its lower glacis.
    const float lowRun = (lay.trackTop - lay.belly) * std::tan(glm::radians(h.lowerGlacis));
    kit.SetSurface(Surface::Camo(0.92f));
    kit.Prism({{-lay.L * 0.5f + 0.3f, lay.belly},
               {lay.L * 0.5f - 0.1f - lowRun, lay.belly},
               {lay.L * 0.5f - 0.1f, lay.trackTop},
               {-lay.L * 0.5f + 0.14f, lay.trackTop},
               {-lay.L * 0.5f + 0.14f, lay.belly + 0.25f}},
              -lay.innerHalf, lay.innerHalf, b);
    // Upper hull: sections from the fender line to the deck, so the glacis, the rear plate and the
    // inward-leaning sides all come out of one loft with chamfered corners.
    const float y0 = lay.trackTop - 0.02f;
    const float zf = lay.L * 0.5f - 0.08f, zr = -lay.L * 0.5f + 0.1f;
    const float hh = lay.hullTop - y0;
    const float half0 = lay.W * 0.5f - lay.SideInset();
    const float lean = hh * std::tan(glm::radians(lay.SideLean()));
    // Needs hullTop more than 0.12 above y0, or the division below fails or flips the slope.
    auto front = [&](float y) {  // the nose plate is upright for 0.12 m, then the glacis
        const float up = y - (y0 + 0.12f);
        return up <= 0 ? zf : zf + (lay.HullFrontTop() - zf) * (up / (lay.hullTop - y0 - 0.12f));
    };
    // The rear plate is upright for the first 35 percent of the hull's height, then leans forward
    // in a straight line to HullRearTop at the deck.
    auto rear = [&](float y) {
        const float start = y0 + h.height * 0.35f;
        return y <= start ? zr : zr + (lay.HullRearTop() - zr) * ((y - start) / (lay.hullTop - start));
    };
    // One horizontal outline of the hull at height y, pulled in by inset on every side. Each call
    // returns eight points in the same order, which lets the loft join corner to corner.
    auto section = [&](float y, float inset) {
        const float t = (y - y0) / hh;
        const float hx = half0 - lean * t - inset, z0 = rear(y) + inset, z1 = front(y) - inset;
        // The corner cut is capped at 0.18 but shrinks on narrow hulls: hx 1.2 gives 0.18, hx 0.8
        // gives 0.16. Front corners take only 60 percent of it.
        const float cut = std::min(0.18f, hx * 0.2f);
        return LoftSection{y,
                           {{hx - cut, z0},
                            {hx, z0 + cut},
                            {hx, z1 - cut * 0.6f},
                            {hx - cut * 0.6f, z1},
                            {-hx + cut * 0.6f, z1},
                            {-hx, z1 - cut * 0.6f},
                            {-hx, z0 + cut},
                            {-hx + cut, z0}}};
    };
    kit.SetSurface(Surface::Camo());
    // Even with a bevel of 0 the deck edge keeps a 3 cm chamfer, formed by the last two sections.
    const float e = std::max(0.03f, b);
    // There is a section at each height where the profile bends: the end of the upright nose and
    // the start of the rear slope. The heights must rise in order, which needs h.height above
    // about 0.343, since 0.35 of it has to exceed 0.12.
    kit.Loft({section(y0, 0.0f), section(y0 + 0.12f, 0.0f), section(y0 + h.height * 0.35f, 0.0f),
              section(lay.hullTop - e, 0.0f), section(lay.hullTop, e)});
    // Fenders over the tracks: thin plates with a turned-down lip.
    kit.SetSurface(Surface::Camo(0.9f));
    for (float side : {-1.0f, 1.0f}) {
        // The inner edge is tucked 0.02 into the upper hull, and the outer edge stands 0.03 beyond
        // the tracks to carry the lip.
        const float xo = side * (lay.W * 0.5f + 0.03f), xi = side * (half0 - 0.02f);
        kit.Box({(xo + xi) * 0.5f, y0 + 0.015f, (zf + zr) * 0.5f}, {std::abs(xo - xi), 0.04f, zf - zr}, 0.01f);
        kit.Box({xo, y0 - 0.03f, (zf + zr) * 0.5f}, {0.035f, 0.1f, zf - zr}, 0.01f);
    }
    // A turret ring collar.
    if (lay.desc.turret.shape != TurretShape::Casemate) {
        kit.SetSurface(Surface::Camo(0.8f));
        // Sized from the smaller of the turret's width and length, so the ring stays under a long,
        // narrow turret. With 2.2 as the smaller it tapers from 1.034 to 0.99.
        kit.Cylinder({0, lay.hullTop - 0.01f, lay.turretZ}, {0, lay.hullTop + 0.06f, lay.turretZ},
                     std::min(lay.turretWid, lay.turretLen) * 0.47f, std::min(lay.turretWid, lay.turretLen) * 0.45f, 28,
                     false, true);
    }
    EngineDeck(lay, kit);
    DriverHatch(lay, kit);
    MudFlaps(lay, kit);
    Skirts(lay, kit);
}

void BuildHullExtras(const TankLayout& lay, MeshKit& kit)
{
    Exhausts(lay, kit);
    Lights(lay, kit);
    SpareLinks(lay, kit);
    Spikes(lay, kit);
    // Keep Ram ahead of Dozer: the push arms stop at the first surface their ray meets, which may
    // be the ram's nose bar.
    Ram(lay, kit);
    Dozer(lay, kit);
    Stowage(lay, kit);
    Tools(lay, kit);
}

}  // namespace mg::content

/*
 * Builds a tank's gun into a MeshKit: mantlet, sleeve, tube, optional fume extractor, accent band
 * and muzzle brake, laid out along +Z at the height of the gun pivot. BuildGun is the entry point;
 * it fixes the two ends of the barrel first, and BrakeLength tells it where the tube must stop for
 * the piece that Brake adds. The kit keeps the current surface between calls, so each SetSurface
 * has to come before the shapes it paints.
 */
#include "tools/contentgen/gen/TankLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace mg::content {

namespace {

// Scales with the turret inside fixed limits: a turretWid of 2.2 gives 0.99, while 3.0 would give
// 1.35 and is held at 1.3.
float MantletWidth(const TankLayout& lay) { return std::clamp(lay.turretWid * 0.45f, 0.55f, 1.3f); }
float MantletHeight(const TankLayout& lay) { return std::clamp(lay.turretH * 0.6f, 0.32f, 0.75f); }

void MantletPart(const TankLayout& lay, MeshKit& kit)
{
    const GunDesc& g = lay.desc.gun;
    const float mw = MantletWidth(lay), mh = MantletHeight(lay), md = lay.mantletDepth;
    // The back sits 0.12 inside the turret front so the joint shows no gap; z1 is the mantlet's
    // front face.
    const float y = lay.pivot.y, z0 = lay.turretFront - 0.12f, z1 = lay.turretFront + md;
    kit.SetSurface(Surface::Camo(0.96f));
    switch (g.mantlet) {
    case Mantlet::Box: kit.Box({0, y, (z0 + z1) * 0.5f}, {mw, mh, z1 - z0}, 0.05f); break;
    case Mantlet::Round:
        kit.Cylinder({-mw * 0.5f, y, z0 + mh * 0.3f}, {mw * 0.5f, y, z0 + mh * 0.3f}, mh * 0.5f, mh * 0.5f, 18);
        // Shifted 0.05 forward and 0.1 shorter, so the box runs from z0 + 0.1 to exactly z1, the
        // same face as the other shapes.
        kit.Box({0, y, (z0 + z1) * 0.5f + 0.05f}, {mw * 0.55f, mh * 0.7f, z1 - z0 - 0.1f}, 0.05f);
        break;
    case Mantlet::Pig:
        kit.Cylinder({0, y, z0}, {0, y, z1}, mh * 0.62f, g.radius * 2.2f, 18, true, true);
        kit.Dome({0, y, z0}, mh * 0.62f, 0.0f, 18, 3);
        break;
    case Mantlet::Slab:
        kit.Box({0, y, (z0 + z1) * 0.5f}, {mw * 1.25f, mh * 1.2f, z1 - z0}, 0.06f);
        kit.SetSurface(Surface::Plain(lay.darkSteel * 1.2f));
        for (int i = 0; i < 4; ++i)
            for (float sy : {-1.0f, 1.0f})
                kit.Box({(float(i) - 1.5f) * mw * 0.3f, y + sy * mh * 0.5f, z1 + 0.005f}, {0.06f, 0.05f, 0.03f}, 0.0f);
        break;
    }
    if (g.coaxGun) {
        // The coaxial machine gun's port and muzzle to the right of the cannon. A pig's snout is too
        // narrow to carry it: there it sits in a housing along the snout's side.
        const float x = mw * 0.33f;
        kit.SetSurface(Surface::Plain(lay.darkSteel));
        const float inner = mh * 0.62f * 0.8f, outer = x + 0.07f;
        // The housing spans from inside the snout's base radius to just past the gun. With mw 0.99
        // and mh 0.48 that is 0.238 to 0.397; on a narrow, tall mantlet outer can fall below
        // inner, and the test avoids a box of negative width.
        if (g.mantlet == Mantlet::Pig && outer > inner) {
            kit.Box({(inner + outer) * 0.5f, y - 0.03f, (z0 + z1) * 0.5f}, {outer - inner, 0.14f, z1 - z0}, 0.02f);
        }
        kit.Cylinder({x, y - 0.03f, z1 - 0.05f}, {x, y - 0.03f, z1 + 0.22f}, 0.035f, 0.028f, 8, false, true);
    }
}

void Brake(const TankLayout& lay, MeshKit& kit, float zEnd)
{
    const GunDesc& g = lay.desc.gun;
    const float r = g.radius, y = lay.pivot.y;
    const glm::vec3 dark = lay.darkSteel * 0.5f;
    const Surface paint = g.glow ? Surface::Plain({1.0f, 0.42f, 0.12f}) : Surface::Camo(0.88f);
    switch (g.brake) {
    case MuzzleBrake::None:
        kit.SetSurface(Surface::Camo(0.9f));
        kit.Cylinder({0, y, zEnd - r * 1.5f}, {0, y, zEnd}, r * 1.18f, r * 1.18f, 14, true, false);
        break;
    case MuzzleBrake::Single:
        kit.SetSurface(paint);
        kit.BevelCylinder({0, y, zEnd - r * 4.0f}, {0, y, zEnd}, r * 1.6f, r * 0.3f, 14);
        break;
    case MuzzleBrake::Double:
        kit.SetSurface(paint);
        kit.BevelCylinder({0, y, zEnd - r * 5.0f}, {0, y, zEnd - r * 3.4f}, r * 1.75f, r * 0.3f, 14);
        kit.BevelCylinder({0, y, zEnd - r * 1.6f}, {0, y, zEnd}, r * 1.75f, r * 0.3f, 14);
        kit.SetSurface(Surface::Plain(dark));
        // The dark core reaches 0.1 r into both rings, so the gap between them shows no open ends.
        kit.Cylinder({0, y, zEnd - r * 3.5f}, {0, y, zEnd - r * 1.5f}, r * 1.05f, r * 1.05f, 10, false, false);
        break;
    case MuzzleBrake::Block:
        kit.SetSurface(paint);
        kit.Box({0, y, zEnd - r * 2.6f}, {r * 3.8f, r * 2.5f, r * 5.2f}, r * 0.35f);
        kit.SetSurface(Surface::Plain(dark));
        for (float side : {-1.0f, 1.0f})
            for (int i = 0; i < 3; ++i)
                kit.Box({side * r * 1.9f, y, zEnd - r * (1.2f + 1.4f * float(i))}, {0.02f, r * 1.7f, r * 0.8f}, 0.0f);
        break;
    case MuzzleBrake::Slotted:
        kit.SetSurface(paint);
        kit.Cylinder({0, y, zEnd - r * 6.0f}, {0, y, zEnd}, r * 1.45f, r * 1.45f, 14, true, false);
        kit.SetSurface(Surface::Plain(dark));
        for (int i = 0; i < 4; ++i) {
            const float z = zEnd - r * (1.0f + 1.25f * float(i));
            // Slightly wider than the 1.45 r sleeve, so the dark rings show on its surface instead
            // of being buried in it.
            kit.Cylinder({0, y, z - r * 0.25f}, {0, y, z + r * 0.25f}, r * 1.48f, r * 1.48f, 14, false, false);
        }
        break;
    }
    kit.SetSurface(Surface::Plain({0.02f, 0.02f, 0.02f}));
    // The bore is a black disc standing 3 mm proud of the muzzle, not a real hole.
    kit.Cylinder({0, y, zEnd - 0.01f}, {0, y, zEnd + 0.003f}, r * 0.62f, r * 0.62f, 12, false, true);
}

// Must match how far back from zEnd each case of Brake reaches, since the tube ends there: a
// longer value leaves a gap, a shorter one runs the tube into the brake.
float BrakeLength(const GunDesc& g)
{
    switch (g.brake) {
    case MuzzleBrake::None: return g.radius * 1.5f;
    case MuzzleBrake::Single: return g.radius * 4.0f;
    case MuzzleBrake::Double: return g.radius * 5.0f;
    case MuzzleBrake::Block: return g.radius * 5.2f;
    case MuzzleBrake::Slotted: return g.radius * 6.0f;
    }
    return 0;
}

}  // namespace

void BuildGun(const TankLayout& lay, MeshKit& kit)
{
    const GunDesc& g = lay.desc.gun;
    MantletPart(lay, kit);
    const float y = lay.pivot.y, r = g.radius;
    const float z0 = lay.turretFront + lay.mantletDepth - 0.05f;
    const float zEnd = lay.pivot.z + lay.muzzle;
    const float len = zEnd - z0;
    const float zBrake = zEnd - BrakeLength(g);
    // Sleeve, then the tube tapering to the muzzle.
    kit.SetSurface(Surface::Camo(0.93f));
    const float zSleeve = z0 + len * 0.2f;
    kit.Cylinder({0, y, z0}, {0, y, zSleeve}, r * 1.7f, r * 1.5f, 14, true, false);
    kit.SetSurface(lay.desc.premium ? Surface::Trim() : Surface::Camo(0.8f));
    // The collar is wider than both the sleeve's end (1.5 r) and the tube's start (1.22 r), which
    // hides the step between them.
    kit.Cylinder({0, y, zSleeve}, {0, y, zSleeve + 0.06f}, r * 1.56f, r * 1.56f, 14, true, true);
    kit.SetSurface(Surface::Camo());
    kit.Cylinder({0, y, zSleeve + 0.06f}, {0, y, zBrake}, r * 1.22f, r * 1.0f, 14, false, false);
    if (g.fumeExtractor) {
        const float zc = z0 + len * 0.52f;
        kit.SetSurface(Surface::Camo(0.92f));
        kit.Cylinder({0, y, zc - 0.28f}, {0, y, zc - 0.18f}, r * 1.12f, r * 1.8f, 14, false, false);
        kit.Cylinder({0, y, zc - 0.18f}, {0, y, zc + 0.18f}, r * 1.8f, r * 1.8f, 14, false, false);
        kit.Cylinder({0, y, zc + 0.18f}, {0, y, zc + 0.26f}, r * 1.8f, r * 1.1f, 14, false, false);
    }
    // A painted band near the muzzle: the crew's mark.
    kit.SetSurface(Surface::Accent());
    // At least 0.25 behind the brake, more on barrels over 3.125 long: a len of 3.6 gives 0.288.
    const float zBand = zBrake - std::max(0.25f, len * 0.08f);
    kit.Cylinder({0, y, zBand - 0.08f}, {0, y, zBand + 0.08f}, r * 1.07f, r * 1.06f, 14, false, false);
    Brake(lay, kit, zEnd);
}

}  // namespace mg::content

/*
 * Builds a tank's turret into a MeshKit from the sizes in a TankLayout. The armoured shell is
 * lofted first, and all the fittings take their places from it in one of three ways. Those on the
 * roof use the roof extents returned with the shell, smoke launchers and the stowage basket cast
 * rays at a copy of the shell's mesh, and add-on plates and spikes go by the layout's nominal
 * width. The kit holds a current surface and transform, so each step sets its surface before
 * drawing and must leave the transform as identity.
 */
#include "tools/contentgen/gen/TankLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace mg::content {
namespace {

using Outline = std::vector<glm::vec2>;  // (x, z)

// A rounded rectangle (superellipse) of half sizes hx, hz; the rear half stretched by `bustle`.
Outline Rounded(float hx, float hz, float bustle, float zc, int points, float power)
{
    // Points go round by angle from +x towards +z. A power of 2 would give a plain ellipse and
    // higher powers square it off: at 2.4 the 45 degree point lies at 0.75 of hx instead of 0.71.
    Outline o;
    for (int i = 0; i < points; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(points);
        const float c = std::cos(a), s = std::sin(a);
        // The power is taken of the absolute value and the sign put back after, because pow of a
        // negative base with a fractional exponent is NaN.
        const float x = hx * std::copysign(std::pow(std::abs(c), 2.0f / power), c);
        float z = hz * std::copysign(std::pow(std::abs(s), 2.0f / power), s);
        // The stretch is nothing at z = 0 and reaches the full bustle at the rear, -hz becoming
        // -(hz + bustle), so the two halves join without a step. It needs hz above zero.
        if (z < 0)
            z *= (hz + bustle) / hz;
        o.emplace_back(x, zc + z);
    }
    return o;
}

// Scales x about the centre line and z about zc, so a ring shrinks in place however far the turret
// sits from the origin, then slides it by dz. The vec2's y holds z.
Outline Scaled(const Outline& o, float sx, float sz, float zc, float dz = 0)
{
    Outline r;
    for (const glm::vec2& p : o)
        r.emplace_back(p.x * sx, zc + (p.y - zc) * sz + dz);
    return r;
}

Outline ChamferRect(float x0, float x1, float z0, float z1, float cut)
{
    // Each corner is replaced by two points, eight in all. The cut must stay under half the
    // shorter side or the points cross over.
    return {{x1 - cut, z0}, {x1, z0 + cut}, {x1, z1 - cut}, {x1 - cut, z1},
            {x0 + cut, z1}, {x0, z1 - cut}, {x0, z0 + cut}, {x0 + cut, z0}};
}

// What the roof fittings need to know of the shell. Heights and depths are absolute, in the same
// space as the layout, while roofHalf is measured from the centre line.
struct TurretShell {
    float top = 0;  // roof height
    float roofFront = 0, roofRear = 0, roofHalf = 0;
};

TurretShell Shell(const TankLayout& lay, MeshKit& kit)
{
    const TurretDesc& t = lay.desc.turret;
    const float y0 = lay.hullTop + 0.03f, h = lay.turretH;
    const float hx = lay.turretWid * 0.5f, hz = lay.turretLen * 0.5f, zc = lay.turretZ;
    // How far a wall tilted by the slope, in degrees from upright, moves inward over the turret's
    // height: 30 degrees at height 0.8 gives about 0.46.
    const float lean = std::tan(glm::radians(t.slope)) * h;
    TurretShell shell;
    shell.top = y0 + h;
    kit.SetSurface(Surface::Camo());
    switch (t.shape) {
    case TurretShape::Round: {
        const Outline base = Rounded(hx, hz, t.bustle, zc, 24, 2.4f);
        // The lean as a width ratio: hx 1.2 with lean 0.46 gives 0.62. The floor of 0.55 keeps a
        // steep slope on a narrow turret from pinching the roof shut or turning it inside out.
        const float sx = std::max(0.55f, 1.0f - lean / hx);
        // Rings go from bottom to top. The widest is at 35% of the height, with the foot tucked in
        // below it and the last two drawn back to round off the roof edge.
        kit.Loft({{y0, Scaled(base, 0.95f, 0.96f, zc)},
                  {y0 + h * 0.35f, base},
                  {y0 + h * 0.78f, Scaled(base, 0.5f + sx * 0.45f, 0.95f, zc)},
                  {y0 + h * 0.94f, Scaled(base, sx * 0.88f, 0.86f, zc, -0.05f)},
                  {y0 + h, Scaled(base, sx * 0.72f, 0.72f, zc, -0.08f)}});
        // A little inside the top ring's 0.72, so that fittings placed by it stand on the roof and
        // not over its edge.
        shell.roofHalf = hx * sx * 0.7f;
        shell.roofFront = zc + hz * 0.62f;
        shell.roofRear = zc - (hz + t.bustle) * 0.62f;
        break;
    }
    case TurretShape::Box:
    case TurretShape::Open:
    case TurretShape::Hex:
    case TurretShape::Wedge: {
        Outline base;
        // These shapes differ only in their outline and share the loft below. The wedge's nose is
        // a single point 0.35 ahead of the nominal front.
        if (t.shape == TurretShape::Hex)
            base = {{hx * 0.55f, zc + hz},
                    {hx, zc + hz * 0.25f},
                    {hx, zc - hz * 0.6f},
                    {hx * 0.75f, zc - hz - t.bustle},
                    {-hx * 0.75f, zc - hz - t.bustle},
                    {-hx, zc - hz * 0.6f},
                    {-hx, zc + hz * 0.25f},
                    {-hx * 0.55f, zc + hz}};
        else if (t.shape == TurretShape::Wedge)
            base = {{0.0f, zc + hz + 0.35f},         {hx * 0.85f, zc + hz * 0.2f},     {hx, zc - hz * 0.4f},
                    {hx * 0.9f, zc - hz - t.bustle}, {-hx * 0.9f, zc - hz - t.bustle}, {-hx, zc - hz * 0.4f},
                    {-hx * 0.85f, zc + hz * 0.2f}};
        else
            base = ChamferRect(-hx, hx, zc - hz - t.bustle, zc + hz, std::min(hx, hz) * 0.28f);
        const float s = std::max(0.6f, 1.0f - lean / hx);
        kit.Loft({{y0, Scaled(base, 0.97f, 0.98f, zc)},
                  {y0 + h * 0.12f, base},
                  {y0 + h * 0.93f, Scaled(base, s, 0.94f, zc)},
                  {y0 + h, Scaled(base, s * 0.96f, 0.91f, zc)}});
        shell.roofHalf = hx * s * 0.85f;
        shell.roofFront = zc + hz * 0.75f;
        shell.roofRear = zc - (hz + t.bustle) * 0.8f;
        break;
    }
    case TurretShape::Casemate: {
        // Kept 0.12 inside the hull's side, since a casemate grows out of the hull and must not
        // overhang it. The bustle length plays no part in this shape.
        const float hw = std::min(hx, lay.W * 0.5f - 0.12f);
        const float frontRun = h * 1.05f;  // a steep, thick front plate
        const Outline base = ChamferRect(-hw, hw, zc - hz, zc + hz, 0.14f);
        // The sides lean by the slope, but the front falls back by frontRun whatever the slope is:
        // 1.05h between 8% and 96% of the height, about 50 degrees from upright. Lean is a plain
        // distance here, so it has to stay below hw.
        const Outline top = ChamferRect(-hw + lean, hw - lean, zc - hz + 0.12f, zc + hz - frontRun, 0.1f);
        kit.Loft({{y0 - 0.02f, base},
                  {y0 + h * 0.08f, base},
                  {y0 + h * 0.96f, Scaled(top, 1.0f, 1.0f, zc)},
                  {y0 + h, Scaled(top, 0.97f, 0.97f, zc)}});
        shell.roofHalf = hw - lean;
        shell.roofFront = zc + hz - frontRun - 0.05f;
        shell.roofRear = zc - hz + 0.2f;
        break;
    }
    }
    if (t.layered) {
        // Stepped plates around the lower turret, each a little proud of the one above.
        const Outline base = ChamferRect(-hx, hx, zc - hz - t.bustle, zc + hz, std::min(hx, hz) * 0.3f);
        for (int k = 0; k < 3; ++k) {
            // Bands of 0.2h start every 0.27h, at 0.08h, 0.35h and 0.62h, which leaves a gap of
            // 0.07h between plates. They are drawn before the shell is copied, so wall rays meet
            // them too.
            const float yb = y0 + h * (0.08f + 0.27f * float(k)), yt = yb + h * 0.2f;
            const float grow = 1.07f - 0.03f * float(k);
            kit.SetSurface(Surface::Camo(0.92f + 0.05f * float(k)));
            kit.Loft({{yb, Scaled(base, grow, grow, zc)}, {yt, Scaled(base, grow * 0.97f, grow * 0.98f, zc)}});
        }
    }
    return shell;
}

void Cupola(const TankLayout& lay, MeshKit& kit, const TurretShell& s)
{
    // On the -x side, leaving +x to the optics and the second hatch. The ring starts 0.05 under
    // the roof so that no gap shows beneath it.
    const glm::vec3 c(-s.roofHalf * 0.45f, s.top, s.roofRear * 0.35f + s.roofFront * 0.65f - 0.35f);
    kit.SetSurface(Surface::Camo(0.95f));
    kit.Cylinder(c - glm::vec3(0, 0.05f, 0), c + glm::vec3(0, 0.2f, 0), 0.34f, 0.31f, 18, false, true);
    kit.SetSurface(Surface::Plain(lay.glass * 0.55f));
    for (int i = 0; i < 6; ++i) {
        const float a = glm::two_pi<float>() * float(i) / 6.0f + 0.3f;
        const glm::vec3 d(std::sin(a), 0, std::cos(a));
        // Each block is drawn at the origin, turned about y by the same angle that gives d, so its
        // thin z side faces straight outward, then moved to the ring.
        kit.SetTransform(glm::translate(glm::mat4(1.0f), c + d * 0.31f + glm::vec3(0, 0.12f, 0)) *
                         glm::rotate(glm::mat4(1.0f), a, glm::vec3(0, 1, 0)));
        kit.Box({0, 0, 0}, {0.14f, 0.06f, 0.04f}, 0.0f);
    }
    // Without this reset everything drawn later would be turned and moved like the last block.
    kit.SetTransform(glm::mat4(1.0f));
    kit.SetSurface(Surface::Camo(1.05f));
    kit.Dome(c + glm::vec3(0, 0.2f - 0.16f, 0), 0.27f, 0.16f, 16, 3);  // the dome's cut rests on the ring
}

void Hatch(const TankLayout& lay, MeshKit& kit, const glm::vec3& c)
{
    kit.SetSurface(Surface::Camo(1.05f));
    kit.BevelCylinder(c, c + glm::vec3(0, 0.07f, 0), 0.27f, 0.025f, 16);
    kit.SetSurface(Surface::Plain(lay.steel));
    // The bar is 0.03 thick and centred at 0.085, so its underside meets the lid's top at 0.07.
    kit.Box(c + glm::vec3(0, 0.085f, 0), {0.3f, 0.03f, 0.04f}, 0.0f);
}

void Antennas(const TankLayout& lay, MeshKit& kit, const TurretShell& s)
{
    const int n = lay.desc.extras.antennas;
    for (int i = 0; i < n; ++i) {
        // The first antenna stands on +x, a further one on -x.
        const float side = i == 0 ? 1.0f : -1.0f;
        const glm::vec3 base(side * s.roofHalf * 0.8f, s.top, s.roofRear + 0.1f);
        kit.SetSurface(Surface::Plain(lay.darkSteel));
        kit.Cylinder(base, base + glm::vec3(0, 0.14f, 0), 0.06f, 0.05f, 8, false, true);
        kit.SetSurface(Surface::Plain(lay.darkSteel * 0.8f));
        // Measured from the roof, not from the top of the mount: at tier 5 the tip is 2.0 above
        // the roof and the whip itself about 1.86 long.
        const float len = 1.5f + 0.1f * float(lay.desc.tier);
        kit.Cylinder(base + glm::vec3(0, 0.14f, 0), base + glm::vec3(side * 0.05f, len, -0.12f), 0.016f, 0.006f, 5,
                     false, true);
    }
}

// Where the turret's wall is at a height and depth, seen from one side (the shell's widest, if missed).
float WallX(const TankLayout& lay, const MeshData& shell, float side, float y, float z)
{
    // The ray starts well outside the turret and runs inward, so it meets the wall on the asked
    // side. The result carries that side's sign.
    const auto hit = CastRay(shell, {side * 10.0f, y, z}, {-side, 0.0f, 0.0f});
    return hit ? hit->point.x : side * lay.turretWid * 0.5f;
}

void SmokeLaunchers(const TankLayout& lay, MeshKit& kit, const MeshData& shell)
{
    if (!lay.desc.turret.smokeLaunchers)
        return;
    const float y = lay.hullTop + lay.turretH * 0.7f;
    const float z = lay.turretZ + lay.turretLen * 0.18f;
    for (float side : {-1.0f, 1.0f}) {
        // The rail's inner face a little into the wall, wherever a sloped or wedged wall stands.
        const float x = WallX(lay, shell, side, y - 0.06f, z) - side * 0.01f;
        kit.SetSurface(Surface::Camo(0.85f));
        // With the wall at 1.20, x is 1.19 and the rail spans 1.18 to 1.32, so its back is sunk
        // 0.02 and no gap shows.
        kit.Box({x + side * 0.06f, y - 0.06f, z}, {0.14f, 0.05f, 0.5f}, 0.01f);
        kit.SetSurface(Surface::Plain(lay.darkSteel * 1.3f));
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 p(x + side * 0.07f, y, z - 0.16f + 0.16f * float(i));
            const glm::vec3 d = glm::normalize(glm::vec3(side * 0.6f, 0.55f, 0.45f));
            kit.Cylinder(p, p + d * 0.22f, 0.045f, 0.045f, 8, false, true);
        }
    }
}

void ArmorKit(const TankLayout& lay, MeshKit& kit)
{
    const TurretDesc& t = lay.desc.turret;
    if (!t.addOnArmor)
        return;
    const float y0 = lay.hullTop + 0.1f, h = lay.turretH * 0.7f;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            // Plates are centred every 0.3 of the length but are only 0.27 long, so a narrow gap
            // separates them.
            const float z = lay.turretZ + lay.turretLen * (0.35f - 0.3f * float(i));
            kit.SetSurface(Surface::Camo(0.9f + 0.04f * float(i % 2)));
            kit.Box({side * (lay.turretWid * 0.5f + 0.06f), y0 + h * 0.5f, z}, {0.1f, h, lay.turretLen * 0.27f}, 0.02f);
        }
        kit.SetSurface(Surface::Plain(lay.darkSteel));
        // This strip straddles the nominal wall and reaches 0.025 out, past the plates' inner
        // faces at 0.01, so it ties them to the turret.
        kit.Box({side * (lay.turretWid * 0.5f), y0 + h * 0.5f, lay.turretZ}, {0.05f, 0.06f, lay.turretLen * 0.8f},
                0.0f);
    }
}

void Bustle(const TankLayout& lay, MeshKit& kit, const MeshData& shell)
{
    const TurretDesc& t = lay.desc.turret;
    if (t.shape == TurretShape::Casemate || t.bustle < 0.35f)
        return;
    // A stowage basket on the bustle: rails, posts and a crate inside, hung from the rear wall where
    // it stands at the rails' height.
    const float y = lay.hullTop + lay.turretH * 0.55f;
    // Casts forward from far behind. A miss returns the turret's centre, which is well ahead of
    // the rear wall and so reads as too wide in the loop below.
    auto rear = [&](float x) {
        const auto hit = CastRay(shell, {x, y + 0.22f, lay.turretZ - 20.0f}, {0, 0, 1});
        return hit ? hit->point.z : lay.turretZ;
    };
    // No wider than the rear wall at the rails' height: a ray passing it would meet a side wall.
    const float centre = rear(0.0f);
    float hx = lay.turretWid * 0.42f;
    // Larger z is further forward. The basket narrows by a tenth a step until the wall at both
    // corners is within 0.25 of the middle, or it is down to about 0.2 half width.
    while (hx > 0.2f && std::max(rear(hx), rear(-hx)) > centre + 0.25f)
        hx *= 0.9f;
    // The rearmost corner counts, moved 0.03 into the wall. The side rails run on to 0.25 ahead of
    // this, so their front ends are buried.
    const float zr = std::min(rear(hx), rear(-hx)) + 0.03f;
    kit.SetSurface(Surface::Plain(lay.darkSteel * 1.2f));
    kit.Box({0, y + 0.22f, zr - 0.32f}, {hx * 2.0f, 0.035f, 0.035f}, 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        kit.Box({side * hx, y + 0.22f, zr - 0.05f}, {0.035f, 0.035f, 0.6f}, 0.0f);
        kit.Box({side * hx, y + 0.09f, zr - 0.32f}, {0.035f, 0.3f, 0.035f}, 0.0f);
    }
    kit.SetSurface(Surface::Plain(lay.canvas * 0.9f));
    // The bundle spans -0.1 to 0.8 of hx and the crate below -0.8 to -0.1, so they meet without
    // overlapping and stay between the rails.
    kit.Box({hx * 0.35f, y + 0.12f, zr - 0.12f}, {hx * 0.9f, 0.26f, 0.36f}, 0.05f);
    kit.SetSurface(Surface::Camo(0.82f));
    kit.Box({-hx * 0.45f, y + 0.1f, zr - 0.12f}, {hx * 0.7f, 0.22f, 0.34f}, 0.02f);
}

void Optics(const TankLayout& lay, MeshKit& kit, const TurretShell& s)
{
    const TurretDesc& t = lay.desc.turret;
    const float x = s.roofHalf * 0.45f;
    if (t.sightBox) {
        kit.SetSurface(Surface::Camo(0.9f));
        kit.Box({x, s.top + 0.16f, s.roofFront - 0.2f}, {0.36f, 0.3f, 0.5f}, 0.04f);
        kit.SetSurface(Surface::Plain(lay.glass * 1.2f));
        // The box's front face is at roofFront + 0.05. The glass is centred just ahead of it, so
        // it shows instead of being hidden inside.
        kit.Box({x, s.top + 0.18f, s.roofFront + 0.055f}, {0.28f, 0.16f, 0.02f}, 0.0f);
    } else {
        kit.SetSurface(Surface::Plain(lay.darkSteel));
        kit.Box({x, s.top + 0.06f, s.roofFront - 0.05f}, {0.18f, 0.12f, 0.14f}, 0.01f);
        kit.SetSurface(Surface::Plain(lay.glass * 0.8f));
        kit.Box({x, s.top + 0.07f, s.roofFront + 0.025f}, {0.14f, 0.06f, 0.01f}, 0.0f);
    }
    // A ventilator dome between the hatches.
    kit.SetSurface(Surface::Camo(0.9f));
    kit.Dome({0.0f, s.top - 0.04f, (s.roofFront + s.roofRear) * 0.5f - 0.1f}, 0.14f, 0.04f, 10, 2);
}

void TurretSpikes(const TankLayout& lay, MeshKit& kit)
{
    // The switch is the hull's, not one of the turret's own.
    if (!lay.desc.hull.spikes)
        return;
    kit.SetSurface(Surface::Plain(lay.steel * 1.15f));
    const float y = lay.hullTop + lay.turretH * 0.45f;
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 4; ++i) {
            const float z = lay.turretZ + lay.turretLen * (0.35f - 0.22f * float(i));
            // Rooted at 0.46 of the width, inside the nominal wall at 0.5, so the open base is
            // hidden while the point sticks out.
            const glm::vec3 p(side * lay.turretWid * 0.46f, y, z);
            kit.Cylinder(p, p + glm::vec3(side * 0.3f, 0.1f, -0.04f), 0.06f, 0.004f, 8, true, false);
        }
}

}  // namespace

void BuildTurret(const TankLayout& lay, MeshKit& kit)
{
    const TurretDesc& t = lay.desc.turret;
    const TurretShell shell = Shell(lay, kit);
    // A copy, taken after the shell and before any fitting. Later rays must find the walls, not a
    // hatch or an armour plate added since.
    const MeshData walls = kit.Data();
    if (t.cupola)
        Cupola(lay, kit, shell);
    // A cupola takes the place of the first hatch: two hatches with a cupola give the cupola and
    // one hatch on +x.
    if (t.hatches >= 1 && !t.cupola)
        Hatch(lay, kit, {-shell.roofHalf * 0.45f, shell.top, (shell.roofFront + shell.roofRear) * 0.5f});
    if (t.hatches >= 2)
        Hatch(lay, kit, {shell.roofHalf * 0.45f, shell.top, (shell.roofFront + shell.roofRear) * 0.5f - 0.25f});
    if (t.shape == TurretShape::Open) {
        // An open fighting compartment: a dark well in the roof.
        kit.SetSurface(Surface::Plain(lay.darkSteel * 0.5f));
        // No hole is cut. A thin dark slab rises 0.015 above the roof, enough to cover it without
        // the two surfaces flickering.
        kit.Box({0, shell.top + 0.005f, (shell.roofFront + shell.roofRear) * 0.5f},
                {shell.roofHalf * 1.5f, 0.02f, (shell.roofFront - shell.roofRear) * 0.7f}, 0.0f);
    }
    Optics(lay, kit, shell);
    Antennas(lay, kit, shell);
    SmokeLaunchers(lay, kit, walls);
    ArmorKit(lay, kit);
    Bustle(lay, kit, walls);
    TurretSpikes(lay, kit);
}

}  // namespace mg::content

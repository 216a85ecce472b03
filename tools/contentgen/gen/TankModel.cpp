/*
 * Turns a tank description into finished part meshes and the measures that go with them. BuildTank
 * works out one TankLayout, lets the part builders fill separate kits in root space, then moves
 * the turret, its decals and the gun into their own frames. The root-space turret and gun are kept
 * until the bounds have been measured, because the part-space copies no longer sit where the tank
 * carries them. Colliders, spots and anchors come last, since some of them read those bounds.
 */
#include "tools/contentgen/gen/TankModel.h"

#include "platform/engine/MathUtil.h"
#include "tools/contentgen/gen/TankLayout.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace mg::content {

size_t TankMeshes::TriangleCount() const
{
    return hull.TriangleCount() + runningGear.TriangleCount() + tracks.TriangleCount() + hullDecals.TriangleCount() +
           turret.TriangleCount() + turretDecals.TriangleCount() + gun.TriangleCount();
}

glm::vec3 GunRestEuler() { return {270.0f, 0.0f, 0.0f}; }

// Turns about the trunnion first and then moves to the pivot. The result leads to whatever frame
// the pivot is given in: BuildTank passes a root-space pivot, while a turret-space one gives gun
// to turret.
glm::mat4 GunRestMatrix(const glm::vec3& pivot)
{
    return glm::translate(glm::mat4(1.0f), pivot) * glm::mat4_cast(QuatFromEuler(GunRestEuler()));
}

namespace {

// Antennas are left out: thin whips should not set the framing of pictures or the HUD height.
void Grow(Bounds& b, const MeshData& m, bool& first, float maxY)
{
    // `first` is carried across calls, so the box starts at the first accepted vertex of any part
    // and not at its default corners. A part wholly above maxY changes nothing.
    for (const glm::vec3& p : m.positions) {
        if (p.y > maxY)
            continue;
        if (first) {
            b.min = b.max = p;
            first = false;
        }
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
}

float MassOf(const TankDesc& d)
{
    // Each class has a base and a step per tier: a Medium of tier 5 gets 28 + 3 * 5 = 43. The 30
    // below is reached only by a value outside these four.
    switch (d.tankClass) {
    case TankClass::Light: return 18.0f + 2.0f * float(d.tier);
    case TankClass::Medium: return 28.0f + 3.0f * float(d.tier);
    case TankClass::Heavy: return 42.0f + 4.0f * float(d.tier);
    case TankClass::Destroyer: return 32.0f + 4.0f * float(d.tier);
    }
    return 30.0f;
}

}  // namespace

TankModel BuildTank(const TankDesc& desc)
{
    const TankLayout lay(desc);
    const MeshKit::ShadeFn shade = TankShade(lay);
    auto kitWith = [&](MeshKit& k) { k.SetShade(shade); };

    MeshKit hull, gear, tracks, turret, gun, hullDecals, turretDecals;
    for (MeshKit* k : {&hull, &gear, &turret, &gun})
        kitWith(*k);
    BuildHull(lay, hull);
    BuildHullExtras(lay, hull);
    BuildRunningGear(lay, gear);
    BuildTracks(lay, tracks);
    BuildTurret(lay, turret);
    BuildGun(lay, gun);
    BuildHullDecals(lay, hullDecals);
    // Reads the finished turret walls, so it has to follow BuildTurret and come before the
    // turret's mesh is taken from its kit.
    BuildTurretDecals(lay, turretDecals, turret.Data());

    TankModel model;
    TankMeshes& m = model.meshes;
    m.hull = hull.Take();
    m.runningGear = gear.Take();
    m.tracks = tracks.Take();
    m.hullDecals = hullDecals.Take();
    const MeshData turretRoot = turret.Take();
    const MeshData turretDecalsRoot = turretDecals.Take();
    const MeshData gunRoot = gun.Take();

    TankGeometry& g = model.geometry;
    g.turretPosition = glm::vec3(0.0f, lay.hullTop, lay.turretZ);
    // A plain subtraction is enough because the turret's rest frame is only shifted from the root,
    // not turned.
    g.gunPivot = lay.pivot - g.turretPosition;
    g.muzzleDistance = lay.muzzle;
    const glm::mat4 turretWorld = glm::translate(glm::mat4(1.0f), g.turretPosition);
    m.turret = ToPartSpace(turretRoot, turretWorld);
    m.turretDecals = ToPartSpace(turretDecalsRoot, turretWorld);
    m.gun = ToPartSpace(gunRoot, GunRestMatrix(lay.pivot));

    // Both sizes follow the turret within limits. A turret 2.0 wide and 0.7 high gives 0.9 and
    // 0.42, which puts the sight at x = -0.57 and y = 0.33 from the trunnion.
    const float mw = std::clamp(lay.turretWid * 0.45f, 0.55f, 1.3f);
    const float mh = std::clamp(lay.turretH * 0.6f, 0.32f, 0.75f);
    g.coaxOffset = glm::vec3(mw * 0.33f, -0.03f, lay.turretFront + lay.mantletDepth + 0.22f - lay.pivot.z);
    g.sightOffset =
        glm::vec3(-mw * 0.5f - 0.12f, mh * 0.5f + 0.12f, lay.turretFront + lay.mantletDepth * 0.5f - lay.pivot.z);

    bool first = true;
    for (const MeshData* part :
         std::initializer_list<const MeshData*>{&m.hull, &m.runningGear, &m.tracks, &turretRoot, &gunRoot})
        Grow(g.bounds, *part, first, lay.hullTop + lay.turretH + 0.6f);
    g.length = g.bounds.max.z - g.bounds.min.z;
    g.width = g.bounds.max.x - g.bounds.min.x;
    g.height = g.bounds.max.y;
    g.trackTop = lay.trackTop;
    g.hullTop = lay.hullTop;

    // A casemate ignores its bustle value. Otherwise the box grows backward only: length 3.0 with
    // bustle 0.8 gives depth 3.8 centred 0.4 behind turretZ, so the front stays 1.5 ahead of it.
    const float bustle = desc.turret.shape == TurretShape::Casemate ? 0.0f : desc.turret.bustle;
    const float turretDepth = lay.turretLen + bustle;
    const float turretMidZ = lay.turretZ - bustle * 0.5f;
    g.hullCollider = {{0.0f, lay.hullTop * 0.5f, 0.0f}, {lay.W, lay.hullTop, lay.L}};
    g.turretCollider = {{0.0f, lay.hullTop + lay.turretH * 0.5f, turretMidZ},
                        {lay.turretWid, lay.turretH, turretDepth}};
    // The box pokes 3 cm through the deck, and 5 cm past the hull's rear: its centre is 0.7 ahead
    // of the end and half its depth is 0.75.
    const float engineBottom = lay.trackTop * 0.9f, engineTop = lay.hullTop + 0.03f;
    g.engineSpot = {{0.0f, (engineBottom + engineTop) * 0.5f, -lay.L * 0.5f + 0.7f},
                    {lay.W * 0.55f, engineTop - engineBottom, 1.5f}};
    g.ringSpot = {{0.0f, lay.hullTop + 0.12f, turretMidZ}, {lay.turretWid + 0.06f, 0.24f, turretDepth + 0.06f}};
    g.hudAnchor = glm::vec3(0.0f, g.bounds.max.y + 0.5f, lay.turretZ);
    g.turretCenter = glm::vec3(0.0f, lay.hullTop + lay.turretH * 0.5f, turretMidZ);
    g.gunCenter = glm::vec3(0.0f, lay.pivot.y, lay.pivot.z + lay.muzzle * 0.6f);
    g.engineCenter = glm::vec3(0.0f, lay.hullTop, -lay.L * 0.5f + 0.9f);
    g.armorCenter = glm::vec3(lay.W * 0.5f, lay.trackTop, 0.0f);
    g.mass = MassOf(desc);
    return model;
}

}  // namespace mg::content

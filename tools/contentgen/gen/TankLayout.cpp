/*
 * Turns a tank description into the measurements the part builders work from, and makes the
 * function that darkens and dirties vertex colours. The constructor works in dependency order:
 * running gear first, then track top, hull top and slopes, and last the turret and gun, with later
 * stages reading what earlier ones stored. The getters derive further edges from those stored
 * fields on each call. The layout holds a reference to the description, so the description must
 * outlive it.
 */
#include "tools/contentgen/gen/TankLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace mg::content {

TankLayout::TankLayout(const TankDesc& d) : desc(d)
{
    const HullDesc& h = d.hull;
    const RunningGearDesc& g = d.gear;
    L = h.length;
    W = h.width;
    trackW = g.trackWidth;
    trackX = W * 0.5f - trackW * 0.5f;
    innerHalf = W * 0.5f - trackW - 0.04f;
    belly = d.tankClass == TankClass::Light ? 0.4f : (d.tankClass == TankClass::Heavy ? 0.5f : 0.45f);

    const float r = g.wheelRadius;
    const float rs = std::max(0.27f, r * 0.8f);
    // The floor of 0.66 takes over for small wheels: with r = 0.35 the sum is only 0.61, so the
    // axle stays at 0.66.
    const float ys = std::max(r + trackT + 0.18f, 0.66f);
    sprocket = {L * 0.5f - rs - 0.06f, ys, rs};
    idler = {-L * 0.5f + rs * 0.9f + 0.08f, ys - 0.03f, rs * 0.9f};

    // Road wheels spread between the sprocket and the idler, touching the track on the ground.
    const int n = std::max(2, g.wheels);
    const float front = sprocket.z - rs * 0.55f - r * 0.9f;
    const float rear = idler.z + idler.r * 0.55f + r * 0.9f;
    for (int i = 0; i < n; ++i) {
        // At least two wheels are laid out, so the divisor is never zero; t runs from 0 at the
        // front to 1 at the rear.
        const float t = float(i) / float(n - 1);
        roadWheels.push_back({front + (rear - front) * t, r + trackT, r});
    }
    float top = std::max(sprocket.y + sprocket.r, idler.y + idler.r);
    for (const Wheel& w : roadWheels)
        top = std::max(top, w.y + w.r);
    trackTop = top + trackT;
    const float rr = 0.1f;
    for (int i = 0; i < g.returnRollers; ++i) {
        const float t = (float(i) + 0.5f) / float(g.returnRollers);
        // The roller's top meets the underside of the upper run. Half steps keep rollers off the
        // ends: three sit at 1/6, 1/2 and 5/6 of the span.
        rollers.push_back({front - 0.2f + (rear - front + 0.4f) * t, trackTop - trackT - rr, rr});
    }
    hullTop = trackTop + h.height;
    // Slopes are measured from the vertical: a height of 0.7 at 60 degrees runs back 1.21. The cap
    // is needed because the tangent grows without bound towards 90 degrees.
    glacisRun = std::min(h.height * std::tan(glm::radians(h.glacis)), L * 0.32f);
    rearRun = std::min(h.height * std::tan(glm::radians(h.rearSlope)), L * 0.15f);

    const TurretDesc& t = d.turret;
    turretLen = t.length;
    turretWid = std::min(t.width, W - 0.2f);
    turretH = t.height;
    turretZ = t.position * L * 0.5f;
    // Keep the turret front behind the glacis break and its rear on the deck.
    const float frontLimit = HullFrontTop() + (t.shape == TurretShape::Casemate ? 0.25f : 0.55f);
    // With a limit of 1.17, a turret 2.4 long centred at 0.3 would reach 1.5, so its centre moves
    // back to -0.03. HullFrontTop() reads glacisRun, which must be set by now.
    if (turretZ + turretLen * 0.5f > frontLimit)
        turretZ = frontLimit - turretLen * 0.5f;
    turretFront = turretZ + turretLen * 0.5f;
    mantletDepth = d.gun.mantlet == Mantlet::Slab ? 0.34f : (d.gun.mantlet == Mantlet::Pig ? 0.42f : 0.3f);
    const float pivotHeight = t.shape == TurretShape::Casemate ? 0.42f : 0.48f;
    pivot = glm::vec3(0.0f, hullTop + turretH * pivotHeight, turretFront - 0.18f);
    muzzle = (turretFront - pivot.z) + mantletDepth + d.gun.length;
}

float TankLayout::HullFrontTop() const { return L * 0.5f - 0.08f - glacisRun; }
float TankLayout::HullRearTop() const { return -L * 0.5f + 0.1f + rearRun; }

float TankLayout::SideInset() const { return std::min(trackW * 0.55f, 0.32f); }

float TankLayout::DeckHalf() const
{
    // Height of the leaning side, from just under the track top. At 0.62 high and 12 degrees it
    // leans in 0.13; with W = 3 and an inset of 0.275 the half width is about 1.04.
    const float hh = hullTop - (trackTop - 0.02f);
    return W * 0.5f - SideInset() - hh * std::tan(glm::radians(SideLean())) - 0.05f;
}

float TankLayout::FenderMid() const { return W * 0.5f - SideInset() * 0.5f + 0.01f; }
float TankLayout::FenderTop() const { return trackTop + 0.015f; }

float TankLayout::SideLean() const
{
    switch (desc.tankClass) {
    case TankClass::Light: return 16.0f;
    case TankClass::Medium: return 12.0f;
    case TankClass::Heavy: return 5.0f;
    case TankClass::Destroyer: return 18.0f;
    }
    return 10.0f;
}

MeshKit::ShadeFn TankShade(const TankLayout& lay)
{
    const float hullTop = lay.hullTop, trackTop = lay.trackTop;
    const bool mud = lay.desc.hull.mud;
    const glm::vec3 mudColor = lay.mud;
    const float wear = lay.desc.scheme.wear;
    // Captures copies of the numbers, not the layout, so the function stays valid after the layout
    // is gone.
    return [=](const glm::vec3& p, const glm::vec3& n) {
        // Occlusion: darker low down and on faces turned to the ground.
        float f = 0.62f + 0.38f * glm::smoothstep(0.0f, hullTop + 0.6f, p.y);
        if (n.y < -0.3f)
            f *= 0.72f;
        glm::vec3 c(f);
        // Dust and mud gather on the lower hull.
        const float dirt = glm::clamp((trackTop + 0.25f - p.y) / 0.9f, 0.0f, 1.0f);
        const float amount = (mud ? 0.85f : 0.25f + 0.25f * wear) * dirt;
        c *= glm::mix(glm::vec3(1.0f), mudColor * 1.1f, amount);
        return c;
    };
}

}  // namespace mg::content

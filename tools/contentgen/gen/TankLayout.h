#pragma once
// The dimensions every part builder shares, worked out once from a description (root space).
#include "tools/contentgen/gen/MeshKit.h"
#include "tools/contentgen/gen/TankDesc.h"

#include <glm/vec3.hpp>
#include <vector>

namespace mg::content {

struct Wheel {
    float z = 0, y = 0, r = 0;
};

struct TankLayout {
    const TankDesc& desc;
    float L = 0, W = 0;  // hull length, width over the tracks
    float trackW = 0, trackT = 0.08f;
    float trackX = 0;     // centre of each track, |x|
    float belly = 0.45f;  // ground clearance
    float trackTop = 0;   // top of the upper track run
    float hullTop = 0;
    float innerHalf = 0;  // half width of the lower hull between the tracks
    float glacisRun = 0, rearRun = 0;
    std::vector<Wheel> roadWheels, rollers;
    Wheel sprocket, idler;
    // Turret.
    float turretZ = 0;  // centre of the turret ring
    float turretLen = 0, turretWid = 0, turretH = 0;
    float turretFront = 0;  // turret front face, root z
    glm::vec3 pivot{0.0f};  // gun trunnion, root space
    float mantletDepth = 0.3f;
    float muzzle = 0;  // trunnion to muzzle
    // Colours of the bare materials.
    glm::vec3 rubber{0.09f, 0.09f, 0.09f}, steel{0.42f, 0.42f, 0.4f}, darkSteel{0.2f, 0.2f, 0.2f};
    glm::vec3 glass{0.55f, 0.7f, 0.75f}, wood{0.45f, 0.32f, 0.2f}, canvas{0.5f, 0.46f, 0.34f};
    glm::vec3 mud{0.62f, 0.52f, 0.38f};

    explicit TankLayout(const TankDesc& d);
    float HullFrontTop() const;  // z where the glacis meets the deck
    float HullRearTop() const;
    // How far the upper hull stands in from the track edge at the fender line, and how much its
    // sides lean in toward the deck (degrees).
    float SideInset() const;
    float SideLean() const;
    float DeckHalf() const;   // half width of the deck's flat top
    float FenderMid() const;  // |x| of the middle of the fender over each track
    float FenderTop() const;
};

// Grime and occlusion baked into vertex colours.
MeshKit::ShadeFn TankShade(const TankLayout& lay);

void BuildHull(const TankLayout& lay, MeshKit& kit);
void BuildHullExtras(const TankLayout& lay, MeshKit& kit);
void BuildRunningGear(const TankLayout& lay, MeshKit& kit);
void BuildTracks(const TankLayout& lay, MeshKit& kit);
void BuildTurret(const TankLayout& lay, MeshKit& kit);  // root space; moved to turret space later
void BuildGun(const TankLayout& lay, MeshKit& kit);     // root space; moved to gun space later
void BuildHullDecals(const TankLayout& lay, MeshKit& kit);
// On the turret's walls as built (root space).
void BuildTurretDecals(const TankLayout& lay, MeshKit& kit, const MeshData& turret);

}  // namespace mg::content

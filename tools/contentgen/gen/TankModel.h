#pragma once
// A tank model built from its description: the meshes of its parts, each in its part's own frame,
// and the measures the templates place parts, colliders and cameras by.
#include "platform/render/Mesh.h"
#include "tools/contentgen/gen/TankDesc.h"

#include <glm/vec3.hpp>

namespace mg::content {

struct BoxShape {
    glm::vec3 center{0.0f}, size{1.0f};
};

// Root-space measures (metres; the root stands on the ground, nose along +Z).
struct TankGeometry {
    float length = 0, width = 0, height = 0;  // overall, gun included in length
    float trackTop = 0, hullTop = 0;
    glm::vec3 turretPosition{0.0f};  // the turret's origin in the root
    glm::vec3 gunPivot{0.0f};        // the gun's trunnion in the turret
    float muzzleDistance = 0;        // trunnion to muzzle along the barrel
    glm::vec3 coaxOffset{0.0f};      // machine gun muzzle from the trunnion, root axes
    glm::vec3 sightOffset{0.0f};     // gun sight camera from the trunnion, root axes
    glm::vec3 hudAnchor{0.0f};
    BoxShape hullCollider, turretCollider;  // turret collider in root space at rest
    BoxShape engineSpot, ringSpot;
    Bounds bounds;                                                                         // everything, root space
    glm::vec3 turretCenter{0.0f}, gunCenter{0.0f}, engineCenter{0.0f}, armorCenter{0.0f};  // root space
    float mass = 30;
};

struct TankMeshes {
    MeshData hull;          // root space
    MeshData runningGear;   // root space: wheels, sprockets, idlers, rollers
    MeshData tracks;        // root space, track texture coordinates
    MeshData hullDecals;    // root space, markings texture
    MeshData turret;        // turret space
    MeshData turretDecals;  // turret space
    MeshData gun;           // gun space (see ContentNames.h for its axes)

    size_t TriangleCount() const;
};

struct TankModel {
    TankGeometry geometry;
    TankMeshes meshes;
};

TankModel BuildTank(const TankDesc& desc);

// The gun's rest pose in the turret, and its frame as a matrix (gun space to turret space).
glm::vec3 GunRestEuler();
glm::mat4 GunRestMatrix(const glm::vec3& pivot);

}  // namespace mg::content

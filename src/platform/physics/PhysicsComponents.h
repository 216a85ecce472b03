#pragma once
// Makes "Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider" and
// "TerrainCollider" available to templates and layouts.
namespace mg {

class ComponentTypes;

void RegisterPhysicsComponents(ComponentTypes& types);

}  // namespace mg

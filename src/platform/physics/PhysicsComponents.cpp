/*
 * Registers the concrete physics components under fixed names, leaving out Collider itself because
 * it is abstract and cannot be created.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/engine/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace mg {

// Templates and layouts refer to these strings, so they must stay the same even if a class is
// renamed.
void RegisterPhysicsComponents(ComponentTypes& types)
{
    types.Register<Rigidbody>("Rigidbody");
    types.Register<BoxCollider>("BoxCollider");
    types.Register<SphereCollider>("SphereCollider");
    types.Register<CapsuleCollider>("CapsuleCollider");
    types.Register<MeshCollider>("MeshCollider");
    types.Register<TerrainCollider>("TerrainCollider");
}

}  // namespace mg

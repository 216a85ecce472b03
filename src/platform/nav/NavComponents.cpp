/*
 * Ties the template name "NavMeshAgent" to its component class in the given type table.
 */
#include "platform/nav/NavComponents.h"

#include "platform/engine/Templates.h"
#include "platform/nav/NavMeshAgent.h"

namespace mg {

void RegisterNavComponents(ComponentTypes& types) { types.Register<NavMeshAgent>("NavMeshAgent"); }

}  // namespace mg

#pragma once
// Makes "NavMeshAgent" available to templates and layouts.
namespace mg {

class ComponentTypes;

void RegisterNavComponents(ComponentTypes& types);

}  // namespace mg

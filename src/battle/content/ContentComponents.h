#pragma once
// Makes the content's own components available to templates and layouts: "TankProfile" and
// "WorldNavigation". A program registers them with the platform's components; a later module may
// register its own type under one of these names to take the part over.
namespace mg {
class ComponentTypes;
}

namespace mg::content {

void RegisterContentComponents(ComponentTypes& types);

}  // namespace mg::content

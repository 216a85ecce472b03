#pragma once
// Makes the start-up module's layout components available by type name: "waiting" (the spinner).
namespace mg {
class ComponentTypes;
}

void RegisterStartupComponents(mg::ComponentTypes& types);

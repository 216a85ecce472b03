#pragma once
// Makes the start-up module's layout components available by type name: "waiting" (the spinner) and
// "Caption" (a label's text from the text table).
namespace mg {
class ComponentTypes;
}

void RegisterStartupComponents(mg::ComponentTypes& types);

#pragma once
// The visible widgets of some scenes as JSON lines, one per object that has widgets, in hierarchy
// order: name, path, type, what applies of text, enabled, sprite, fill, colour and value (a slider's
// value, a toggle's state or a touch area's [x, y], with its phase), the radar's marks, and the visible
// rectangle on the canvas (x, y, width, height).
#include <string>
#include <vector>

namespace mg {

class Scene;

std::vector<std::string> DumpWidgets(const std::vector<Scene*>& scenes);

}  // namespace mg

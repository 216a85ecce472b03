#pragma once
// The program's icon for desktop menus: a battlefield of the campaign in the gold message-box frame.
#include "tools/artgen/draw/Bitmap.h"

#include <filesystem>

namespace mg::art {

// A square icon, `size` pixels wide, with a transparent margin for its shadow.
Bitmap DrawAppIcon(int size);

// Writes <dir>/<N>x<N>/apps/<name>.png for the menu sizes (the hicolor theme's layout).
bool WriteAppIcons(const std::filesystem::path& dir, const std::string& name);

}  // namespace mg::art

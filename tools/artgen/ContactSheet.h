#pragma once
// One review picture of every sprite, each on a checkerboard with its name under it; sliced
// sprites are also shown stretched, as the widgets will draw them.
#include "tools/artgen/draw/Bitmap.h"
#include "tools/artgen/draw/FontFace.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace mg::art {

struct SheetItem {
    std::string name;
    const Bitmap* picture = nullptr;
    glm::ivec4 border{0};
};

Bitmap ContactSheet(const std::vector<SheetItem>& items, const FontFace* font);
// The picture stretched to w x h keeping its border, like the canvas draws a sliced sprite.
Bitmap NineSlice(const Bitmap& source, glm::ivec4 border, int width, int height);

}  // namespace mg::art

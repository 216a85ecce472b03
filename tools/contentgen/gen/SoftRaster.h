#pragma once
// A plain software rasterizer for machines with no GL at all: depth-buffered triangles with vertex
// colours, the texture's nearest texel and sun plus ambient light, drawn through the scene's first
// camera. Enough for recognisable catalogue pictures; no shadows, fog or effects.
#include "platform/render/Image.h"

namespace mg {
class Scene;
}

namespace mg::content {

Image SoftRender(const Scene& scene, int width, int height);

}  // namespace mg::content

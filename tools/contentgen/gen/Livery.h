#pragma once
// Textures of the tanks. A livery texture (512 x 512) holds a tank's camouflage on its left three
// quarters, projected as MeshKit projects it, and on the right a strip of accent colour, a strip of
// trim (steel, or gold on premium tanks) and white for unpainted parts. The track texture repeats
// along the belt: 32 links across 1024 pixels.
#include "platform/render/Image.h"
#include "tools/contentgen/gen/TankDesc.h"

namespace mg::content {

inline constexpr int kLiverySize = 512;

Image PaintLivery(const SchemeDesc& scheme, int seed);
Image PaintTrackTexture();

}  // namespace mg::content

#pragma once
// Lighting on top of flat shapes: shadows under and inside them, soft bevels, glows.
#include "tools/artgen/draw/Bitmap.h"

namespace mg::art {

// The shape grown outwards by `width` (a line around it, united with it).
Mask Grown(const Path& shape, float width, const Bitmap& target);

// Draw before the shape: its blurred silhouette, moved by `offset`.
void DropShadow(Bitmap& target, const Mask& shape, glm::vec2 offset, float blur, Color color);
// Darkens the inside of the shape along the edges the offset points away from (a sunken look).
void InnerShadow(Bitmap& target, const Mask& shape, glm::vec2 offset, float blur, Color color);
// Light along every inside edge.
void InnerGlow(Bitmap& target, const Mask& shape, float blur, Color color);
// A rounded bevel: edges facing `toLight` brighten, the others darken. `size` is the bevel width.
void Bevel(Bitmap& target, const Mask& shape, float size, float strength, glm::vec2 toLight = {-0.4f, -0.92f},
           Color light = {1, 1, 1, 1}, Color dark = {0, 0, 0, 1});
// Soft light around the shape.
void Glow(Bitmap& target, const Mask& shape, float blur, Color color, Blend blend = Blend::Over);

}  // namespace mg::art

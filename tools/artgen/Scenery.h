#pragma once
// Painted battlefields with tanks in silhouette: the loading pictures and the campaign pictures.
#include "tools/artgen/draw/Bitmap.h"

namespace mg::art {

enum class Theme { Forest, Town, Desert, Snow };

enum class Framing {
    Loading,   // full screen; the lower part stays calm for the tip and the progress bar
    Campaign,  // a card; tighter, with the tanks closer
};

// Any size; the composition scales with the picture.
void PaintScene(Bitmap& target, Theme theme, Framing framing);

// Theme of campaign (and loading picture) i, 0..3.
Theme ThemeOf(int index);

}  // namespace mg::art

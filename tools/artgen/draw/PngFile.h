#pragma once
// Pictures out to 8-bit RGBA PNG files (straight alpha, as the game's loader expects).
#include "tools/artgen/draw/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace mg::art {

struct Rgba8 {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
};

// Straight-alpha bytes. `dither` breaks the banding of wide gradients with a fixed pattern.
// Fully transparent pixels take the colour of their nearest painted neighbours, so linear
// filtering at a sprite's edge never pulls in black.
Rgba8 ToRgba8(const Bitmap& bitmap, bool dither);
// Creates the folder; false and one log line when the file cannot be written. `quick` skips the
// search for the best row filter (for review pictures).
bool WritePng(const std::filesystem::path& file, const Rgba8& image, bool quick = false);

}  // namespace mg::art

#pragma once
// Packs drawn sprites into one picture with their regions in the game's atlas JSON.
#include "tools/artgen/draw/PngFile.h"

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <vector>

namespace mg::art {

struct AtlasEntry {
    std::string name;
    Rgba8 image;
    glm::ivec4 border{0};
};

struct PackedAtlas {
    Rgba8 image;
    std::string json;  // {"sprites": {name: {"x", "y", "w", "h", "border"?}}}
};

// Each sprite is surrounded by `padding` pixels that repeat its edge, so linear filtering at its
// border samples its own colours. The picture is as wide as the smallest power-of-two square that
// holds them all, and only as tall as its used rows (rounded up to 64).
std::optional<PackedAtlas> PackAtlas(const std::vector<AtlasEntry>& entries, int padding);

// The atlas text for pictures that are one sprite each.
std::string SingleSpriteJson(const std::string& name, int width, int height);

}  // namespace mg::art

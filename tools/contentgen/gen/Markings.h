#pragma once
// The markings texture shared by every tank: emblems on a 4 x 4 grid of 128-pixel cells, then a row
// of stencil digits, all white on clear so each decal takes its colour from its vertices.
#include "platform/render/Image.h"

#include <glm/vec4.hpp>
#include <string_view>

namespace mg::content {

inline constexpr int kMarkingsWidth = 512, kMarkingsHeight = 640;

// Index of an emblem name ("leaf", "star", ... "tree"), -1 when unknown.
int EmblemIndex(std::string_view name);
bool IsEmblem(std::string_view name);
// Texture rectangles (u0, v0, u1, v1), v from the top.
glm::vec4 EmblemUv(int index);
glm::vec4 DigitUv(int digit);

Image PaintMarkings();

}  // namespace mg::content

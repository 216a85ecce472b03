#pragma once
// Coins, gems, sacks and chests, the pieces the currency icons and the store packs are made of.
// Each draws a unit-sized piece through `place` (the piece's own coordinates to pixels).
#include "tools/artgen/Style.h"

namespace mg::art {

// A coin facing the viewer, radius 50 about the origin.
void DrawCoin(Bitmap& target, const Affine& place);
// A coin lying flat, seen from above at an angle: an ellipse 50 wide, `thickness` deep.
void DrawFlatCoin(Bitmap& target, const Affine& place, float thickness = 7);
// `count` flat coins stacked upwards from the origin.
void DrawCoinStack(Bitmap& target, const Affine& place, int count);
// A mound of flat coins with `standing` upright ones in it, `width` wide at its base line y = 0.
void DrawCoinPile(Bitmap& target, const Affine& place, float width, float height, uint64_t seed, int standing = 3);
// A cut gem, about 80 wide and 92 tall, centred on the origin.
void DrawGem(Bitmap& target, const Affine& place, const Material& m);
void DrawGemPile(Bitmap& target, const Affine& place, float width, float height, uint64_t seed);
// A tied sack, about 100 wide, standing on y = 0; `emblem` draws on its front.
void DrawSack(Bitmap& target, const Affine& place, const Material& cloth, bool gemEmblem);
// An open chest, about 120 wide, standing on y = 0; `fill` paints the heap inside it.
void DrawChest(Bitmap& target, const Affine& place, const std::function<void(Bitmap&, const Affine&)>& fill);

inline constexpr Material Ruby{Hex(0xFFC2D0), Hex(0xF0386B), Hex(0x8E0F39), Hex(0x3A0418)};
inline constexpr Material Sapphire{Hex(0xC4E6FF), Hex(0x3C8CF5), Hex(0x153C9E), Hex(0x07173F)};
inline constexpr Material Emerald{Hex(0xC8FFD8), Hex(0x2CCF78), Hex(0x0B7A44), Hex(0x03301B)};

}  // namespace mg::art

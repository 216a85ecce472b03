#pragma once
// A sprite to draw: its name, size in pixels, nine-slice border and the code that paints it.
#include "tools/artgen/draw/Bitmap.h"
#include "tools/artgen/draw/FontFace.h"

#include <glm/vec4.hpp>

#include <functional>
#include <string>
#include <vector>

namespace mg::art {

struct Fonts {
    const FontFace* bold = nullptr;     // lettering on banners and badges
    const FontFace* regular = nullptr;  // captions of the contact sheet
};

using DrawFn = std::function<void(Bitmap&, const Fonts&)>;

struct SpriteDef {
    std::string name;
    int width = 0, height = 0;
    glm::ivec4 border{0};  // left, top, right, bottom; zero when the sprite is not sliced
    DrawFn draw;
};

using SpriteList = std::vector<SpriteDef>;

void AddWidgetSprites(SpriteList& list);
void AddIconSprites(SpriteList& list);
void AddMenuIconSprites(SpriteList& list);
void AddCurrencySprites(SpriteList& list);
void AddStoreSprites(SpriteList& list);
void AddItemSprites(SpriteList& list);
void AddPieceSprites(SpriteList& list);
void AddBoxSprites(SpriteList& list);
void AddBattleSprites(SpriteList& list);
void AddHudSprites(SpriteList& list);
void AddCampaignSprites(SpriteList& list);

}  // namespace mg::art

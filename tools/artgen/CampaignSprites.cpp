/*
 * Lists four campaign pictures, from 01 with theme 0 to 04 with theme 3, each painted when its
 * callback runs.
 */
#include "tools/artgen/Scenery.h"
#include "tools/artgen/SpriteDef.h"

namespace mg::art {

void AddCampaignSprites(SpriteList& list)
{
    for (int i = 0; i < 4; ++i)
        list.push_back({"ui_campaign_0" + std::to_string(i + 1), 512, 288, {}, [i](Bitmap& b, const Fonts&) {
                            PaintScene(b, ThemeOf(i), Framing::Campaign);
                        }});
}

}  // namespace mg::art

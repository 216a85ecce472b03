/*
 * Finds the atlas that holds a named sprite and draws it on the canvas, or warns and draws
 * nothing.
 */
#include "platform/ui/UiDraw.h"

#include "platform/ui/SpriteLibrary.h"

namespace mg {

bool UiDraw::DrawSprite(std::string_view name, const CanvasRect& rect, const SpriteStyle& style)
{
    const SpriteAtlas* atlas = m_Sprites.Find(name);
    if (!atlas) {
        m_Sprites.WarnMissing(name);
        return false;
    }
    m_Canvas.DrawSprite(*atlas, name, rect, style);
    return true;
}

}  // namespace mg

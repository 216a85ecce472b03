#pragma once
// What a widget draws with: the canvas, the sprite library and the fonts.
#include "platform/render/Canvas.h"

#include <functional>
#include <string_view>

namespace mg {

class SpriteLibrary;

class UiDraw {
public:
    using FontSource = std::function<Font*(std::string_view path, bool bold)>;
    UiDraw(Canvas& canvas, const SpriteLibrary& sprites, FontSource fonts, float time)
        : m_Canvas(canvas), m_Sprites(sprites), m_Fonts(std::move(fonts)), m_Time(time)
    {
    }

    Canvas& GetCanvas() { return m_Canvas; }
    const SpriteLibrary& Sprites() const { return m_Sprites; }
    // Seconds of unscaled time (caret blinking).
    float Time() const { return m_Time; }

    // False when no atlas has the sprite (logged once per name).
    bool DrawSprite(std::string_view name, const CanvasRect& rect, const SpriteStyle& style);
    // The default font (regular or bold) for an empty path, else a TrueType resource; null when none.
    Font* GetFont(std::string_view path = {}, bool bold = false) { return m_Fonts ? m_Fonts(path, bold) : nullptr; }

private:
    Canvas& m_Canvas;
    const SpriteLibrary& m_Sprites;
    FontSource m_Fonts;
    float m_Time;
};

}  // namespace mg

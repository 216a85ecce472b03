/*
 * Draws a named sprite, or a plain colour when there is no name, with optional partial fill and
 * rotation. The configured style is kept apart from the tint set by SetStateLook, and the two are
 * combined only on a copy while drawing. State reporting therefore gives the configured name and
 * colour, whatever look is applied on top.
 */
#include "platform/ui/Sprite.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/WidgetSettings.h"

#include <algorithm>
#include <cmath>

namespace mg {

void Sprite::Configure(const Properties& props)
{
    CheckKeys(props, {"sprite", "atlas", "color", "alpha", "fill", "fillAmount", "fillInverted", "rotation", "sliced",
                      "blocksTouches"});
    m_Name = props.String("sprite");
    if (props.Has("atlas"))
        Registry::Current().Get<SpriteLibrary>().AddAtlas(props.String("atlas"));
    m_Style.color = ReadColor(props, "color", m_Style.color);
    // Read after "color" so that an explicit alpha replaces the one in the colour.
    if (props.Has("alpha"))
        m_Style.color.a = std::clamp(props.Float("alpha", 1.0f), 0.0f, 1.0f);
    m_Style.fill = ReadChoice(props, "fill", m_Style.fill,
                              {{"none", FillMode::None},
                               {"horizontal", FillMode::Horizontal},
                               {"vertical", FillMode::Vertical},
                               {"radial", FillMode::Radial}});
    // From here on a missing setting returns to its default, whereas "color" and "fill" keep their
    // current values.
    m_Style.fillAmount = std::clamp(props.Float("fillAmount", 1.0f), 0.0f, 1.0f);
    m_Style.fillInverted = props.Bool("fillInverted", false);
    m_Style.rotation = props.Float("rotation", 0.0f);
    m_Style.sliced = props.Bool("sliced", false);
    m_BlocksTouches = props.Bool("blocksTouches", false);
}

void Sprite::SetFillAmount(float amount)
{
    // Clamping would let NaN through, so a non-finite amount is ignored and the last one stays.
    if (!std::isfinite(amount))
        return;
    m_Style.fillAmount = std::clamp(amount, 0.0f, 1.0f);
    // Without a fill mode, Draw's empty check and Describe both disregard the amount. Horizontal
    // is chosen so that the call takes effect; a mode already set is kept.
    if (m_Style.fill == FillMode::None)
        m_Style.fill = FillMode::Horizontal;
}

void Sprite::SetStateLook(std::string stateSprite, const glm::vec4& tint)
{
    m_StateName = std::move(stateSprite);
    m_Tint = tint;
}

void Sprite::Draw(UiDraw& draw)
{
    SpriteStyle style = m_Style;
    style.color *= m_Tint;
    // A zero amount hides the sprite only when a fill mode is active; with FillMode::None it is
    // still drawn.
    if (style.color.a <= 0 || (style.fill != FillMode::None && style.fillAmount <= 0))
        return;
    const CanvasRect& rect = Rect();
    const std::string& name = ShownSprite();
    if (!name.empty()) {
        draw.DrawSprite(name, rect, style);
        return;
    }
    draw.GetCanvas().DrawImage(nullptr, rect, style);  // a plain colour, with fills and rotation
}

void Sprite::Describe(WidgetState& state) const
{
    state.sprite = m_Name;
    state.colour = m_Style.color;
    if (m_Style.fill != FillMode::None)
        state.fill = m_Style.fillAmount;
}

}  // namespace mg

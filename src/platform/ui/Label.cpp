/*
 * Draws a widget's text with optional colour tags, a drop shadow, a rim and shrinking to fit. The
 * text is split into plain characters and colours once, when it changes, and measuring, drawing
 * and state reporting all read that parsed form. Drawing settles the size first, because the rim
 * and shadow distances are derived from it. It then paints from back to front: shadow, rim, text.
 */
#include "platform/ui/Label.h"

#include "platform/ui/UiDraw.h"
#include "platform/ui/WidgetSettings.h"

#include <algorithm>
#include <cmath>

namespace mg {

void Label::Configure(const Properties& props)
{
    CheckKeys(props, {"text", "fontSize", "color", "align", "verticalAlign", "wrap", "lineSpacing", "letterSpacing",
                      "bold", "font", "shadow", "shadowColor", "outline", "outlineColor", "shrinkToFit"});
    SetText(props.String("text"));
    m_FontSize = props.Float("fontSize", m_FontSize);
    // The negated test also catches NaN, which a plain "<= 0" would let through. A bad size falls
    // back to 24, not to the size held before.
    if (!(m_FontSize > 0)) {
        props.Error("'fontSize' must be above 0");
        m_FontSize = 24.0f;
    }
    m_Color = ReadColor(props, "color", m_Color);
    m_Align = ReadChoice(props, "align", m_Align,
                         {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
    m_VerticalAlign = ReadChoice(props, "verticalAlign", m_VerticalAlign,
                                 {{"top", TextVerticalAlign::Top},
                                  {"middle", TextVerticalAlign::Middle},
                                  {"bottom", TextVerticalAlign::Bottom}});
    m_Wrap = props.Bool("wrap", m_Wrap);
    m_LineSpacing = props.Float("lineSpacing", m_LineSpacing);
    m_LetterSpacing = props.Float("letterSpacing", m_LetterSpacing);
    m_Outline = std::max(0.0f, props.Float("outline", m_Outline));
    m_OutlineColor = ReadColor(props, "outlineColor", m_OutlineColor);
    m_Bold = props.Bool("bold", m_Bold);
    m_Font = props.String("font");
    m_Shadow = props.Bool("shadow", m_Shadow);
    m_ShadowColor = ReadColor(props, "shadowColor", m_ShadowColor);
    m_ShrinkToFit = props.Bool("shrinkToFit", m_ShrinkToFit);
}

void Label::SetText(std::string text)
{
    // Setting the same text again costs one comparison and no parse. Both members change only
    // here, which keeps m_Tagged in step with m_Text.
    if (text == m_Text)
        return;
    m_Text = std::move(text);
    m_Tagged = ParseColorTags(m_Text);
}

float Label::FittedSize(const Font& font, const CanvasRect& rect) const
{
    float size = m_FontSize;
    if (!m_ShrinkToFit)
        return size;
    // At most eight cuts of a tenth each, so the size never drops below about 0.43 of m_FontSize:
    // 24 ends near 10.3. Text that is still too big is drawn at that last size and may overflow.
    for (int i = 0; i < 8; ++i) {
        const glm::vec2 m =
            Canvas::MeasureText(font, m_Tagged.plain, size, m_Wrap ? rect.width : 0.0f, m_LineSpacing, m_LetterSpacing);
        if (m.x <= rect.width + 0.5f && m.y <= rect.height + 0.5f)
            break;
        size *= 0.9f;
    }
    return size;
}

void Label::Draw(UiDraw& draw)
{
    // The label's alpha governs the shadow and rim as well, so at zero there is nothing to paint.
    if (m_Tagged.plain.empty() || m_Color.a <= 0)
        return;
    Font* font = draw.GetFont(m_Font, m_Bold);
    if (!font)
        return;
    const CanvasRect& rect = Rect();
    TextStyle style;
    style.size = FittedSize(*font, rect);
    style.color = m_Color;
    style.align = m_Align;
    style.verticalAlign = m_VerticalAlign;
    style.wrap = m_Wrap;
    style.lineSpacing = m_LineSpacing;
    style.letterSpacing = m_LetterSpacing;
    Canvas& canvas = draw.GetCanvas();
    // The rim is the text drawn beneath itself at eight offsets around a circle.
    const float rim = m_Outline * style.size;
    if (m_Shadow) {
        TextStyle shadow = style;
        shadow.color = glm::vec4(glm::vec3(m_ShadowColor), m_ShadowColor.a * m_Color.a);
        // The rim width is added so the shadow shows beyond the rim. At size 24 with an outline of
        // 0.1 em, d is 1.44 + 2.4 = 3.84.
        const float d = std::max(1.0f, style.size * 0.06f) + rim;
        canvas.DrawText(*font, m_Tagged.plain, {rect.x + d, rect.y + d, rect.width, rect.height}, shadow);
    }
    if (rim > 0) {
        TextStyle outline = style;
        outline.color = glm::vec4(glm::vec3(m_OutlineColor), m_OutlineColor.a * m_Color.a);
        for (int i = 0; i < 8; ++i) {
            // An eighth of a turn in radians, so the eight copies go once around the circle.
            const float a = float(i) * 0.785398f;
            const float dx = rim * std::cos(a), dy = rim * std::sin(a);
            canvas.DrawText(*font, m_Tagged.plain, {rect.x + dx, rect.y + dy, rect.width, rect.height}, outline);
        }
    }
    // Filled only after the shadow and outline styles were copied, so those stay in their single
    // colour.
    if (m_Tagged.HasTags()) {
        style.colors.reserve(m_Tagged.colours.size());
        // A negative alpha marks characters without a colour of their own, which take m_Color.
        // Tagged ones keep their hue but use the label's alpha, so SetAlpha fades them too.
        for (const glm::vec4& c : m_Tagged.colours)
            style.colors.push_back(c.a < 0 ? m_Color : glm::vec4(glm::vec3(c), m_Color.a));
    }
    canvas.DrawText(*font, m_Tagged.plain, rect, style);
}

void Label::Describe(WidgetState& state) const
{
    state.text = m_Tagged.plain;
    state.colour = m_Color;
}

}  // namespace mg

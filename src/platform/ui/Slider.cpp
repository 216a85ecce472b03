/*
 * Turns a pointer position into a value from 0 to 1 along the chosen direction, and shows that
 * value either with its own track, fill and thumb or through another object's Sprite. Pointer
 * events pass through ValueAt to SetValue, which stores the value and runs the change handlers.
 * Draw and Sync only read the stored value, so one set by code shows the same way as one set by
 * dragging. Configure and SetValue both clamp on entry, and the drawing code relies on that range.
 */
#include "platform/ui/Slider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/WidgetSettings.h"

#include <algorithm>
#include <cmath>

namespace mg {

void Slider::Configure(const Properties& props)
{
    CheckKeys(props, {"value", "interactable", "direction", "track", "fill", "thumb", "trackColor", "fillColor",
                      "thumbColor", "thumbSize", "fillTarget"});
    // Stored directly instead of through SetValue, so configuring runs no change handlers.
    m_Value = std::clamp(props.Float("value", 0.0f), 0.0f, 1.0f);
    m_Interactable = props.Bool("interactable", m_Interactable);
    m_Direction = ReadChoice(props, "direction", m_Direction,
                             {{"leftToRight", SliderDirection::LeftToRight},
                              {"rightToLeft", SliderDirection::RightToLeft},
                              {"bottomToTop", SliderDirection::BottomToTop},
                              {"topToBottom", SliderDirection::TopToBottom}});
    m_Track = props.String("track");
    m_Fill = props.String("fill");
    m_Thumb = props.String("thumb");
    m_TrackColor = ReadColor(props, "trackColor", m_TrackColor);
    m_FillColor = ReadColor(props, "fillColor", m_FillColor);
    m_ThumbColor = ReadColor(props, "thumbColor", m_ThumbColor);
    m_ThumbSize = props.Vec2("thumbSize", m_ThumbSize);
    m_FillTargetName = props.String("fillTarget");
    // A slider that names some of its parts draws only those; one that names none draws a plain bar.
    const bool named = !m_Track.empty() || !m_Fill.empty() || !m_Thumb.empty() || !m_FillTargetName.empty() ||
                       props.Has("trackColor") || props.Has("fillColor") || props.Has("thumbColor");
    // With only "fill" given, the fill is drawn and the track and thumb are not. With "fillTarget"
    // the slider's own fill stays off even when "fillColor" is set, because the target sprite
    // shows the value instead.
    if (named) {
        m_DrawTrack = !m_Track.empty() || props.Has("trackColor");
        m_DrawFill = m_FillTargetName.empty() && (!m_Fill.empty() || props.Has("fillColor"));
        m_DrawThumb = !m_Thumb.empty() || props.Has("thumbColor") || props.Has("thumbSize");
    }
}

void Slider::SetValue(float value, bool notify)
{
    // NaN would pass through the clamp and never equal the stored value. Infinities are dropped
    // too, not moved to an end of the range.
    if (!std::isfinite(value))
        return;
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == m_Value)
        return;
    m_Value = value;
    if (!notify)
        return;
    // A handler may add another one, which could reallocate m_OnChange during the loop. Iterating
    // over a copy avoids that, and the added handler first runs at the next change. The new value
    // is already stored, so handlers can read it.
    const std::vector<Handler> copy = m_OnChange;
    for (const Handler& h : copy)
        if (h)
            h(Owner());
}

float Slider::ValueAt(glm::vec2 p) const
{
    const CanvasRect& r = Rect();
    // The share of the length that lies before the pointer. A rectangle without length gives 0,
    // which the reversed directions turn into 1.
    const auto along = [](float v, float start, float length) { return length > 0 ? (v - start) / length : 0.0f; };
    float t = 0;
    switch (m_Direction) {
    case SliderDirection::LeftToRight: t = along(p.x, r.x, r.width); break;
    // With x 100 and width 200, a pointer at 150 is 0.25 along, so the value is 0.75.
    case SliderDirection::RightToLeft: t = 1 - along(p.x, r.x, r.width); break;
    case SliderDirection::TopToBottom: t = along(p.y, r.y, r.height); break;
    case SliderDirection::BottomToTop: t = 1 - along(p.y, r.y, r.height); break;
    }
    // A drag that goes beyond the bar holds the value at the nearer end.
    return std::clamp(t, 0.0f, 1.0f);
}

void Slider::PointerDown(const PointerEvent& e)
{
    if (Interactable())
        SetValue(ValueAt(e.position));
}

// A drag sets the value from the pointer's absolute position, exactly as a press does, so no drag
// start needs to be remembered.
void Slider::PointerDrag(const PointerEvent& e) { PointerDown(e); }

void Slider::Sync()
{
    if (m_FillTargetName.empty())
        return;
    Sprite* target = m_FillTarget.Get();
    // The found sprite is kept, and the search by name repeats only while the reference is empty.
    // A child that appears later is therefore still picked up.
    if (!target) {
        if (Transform* t = GetTransform().Find(m_FillTargetName))
            target = t->Owner().GetComponent<Sprite>();
        m_FillTarget.Reset(target);
    }
    if (!target)
        return;
    const bool vertical = m_Direction == SliderDirection::BottomToTop || m_Direction == SliderDirection::TopToBottom;
    // Mode, inversion and amount are written at every Sync, so changes made to them elsewhere last
    // only until the next one.
    target->SetFill(vertical ? FillMode::Vertical : FillMode::Horizontal);
    target->SetFillInverted(m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom);
    target->SetFillAmount(m_Value);
}

void Slider::DrawPart(UiDraw& draw, const std::string& sprite, const glm::vec4& color, const CanvasRect& rect,
                      const SpriteStyle& style)
{
    // Colour and slicing are overwritten here; the caller's style matters for the rest, such as
    // the fill settings.
    SpriteStyle s = style;
    s.color = color;
    s.sliced = true;
    if (sprite.empty())
        draw.GetCanvas().DrawImage(nullptr, rect, s);
    else
        draw.DrawSprite(sprite, rect, s);
}

void Slider::Draw(UiDraw& draw)
{
    const CanvasRect& r = Rect();
    const bool vertical = m_Direction == SliderDirection::BottomToTop || m_Direction == SliderDirection::TopToBottom;
    const bool inverted = m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
    if (m_DrawTrack)
        DrawPart(draw, m_Track, m_TrackColor, r, {});
    if (m_DrawFill && m_Value > 0) {
        // The fill gets the full rectangle with the value as its fill amount, not a shortened
        // rectangle.
        SpriteStyle fill;
        fill.fill = vertical ? FillMode::Vertical : FillMode::Horizontal;
        fill.fillAmount = m_Value;
        fill.fillInverted = inverted;
        DrawPart(draw, m_Fill, m_FillColor, r, fill);
    }
    if (m_DrawThumb) {
        const float side = vertical ? r.width : r.height;
        // Without a width in "thumbSize" the thumb is a square 1.4 times the bar's thickness: a
        // bar 20 high gets a 28 by 28 thumb.
        const glm::vec2 size = m_ThumbSize.x > 0 ? m_ThumbSize : glm::vec2(side * 1.4f);
        glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        // The inverse of ValueAt, which keeps the thumb under the pointer: right to left with x
        // 100, width 200 and value 0.75 gives 300 - 150 = 150.
        switch (m_Direction) {
        case SliderDirection::LeftToRight: centre.x = r.x + r.width * m_Value; break;
        case SliderDirection::RightToLeft: centre.x = r.Right() - r.width * m_Value; break;
        case SliderDirection::TopToBottom: centre.y = r.y + r.height * m_Value; break;
        case SliderDirection::BottomToTop: centre.y = r.Bottom() - r.height * m_Value; break;
        }
        DrawPart(draw, m_Thumb, m_ThumbColor, {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}, {});
    }
}

void Slider::Describe(WidgetState& state) const
{
    state.value = m_Value;
    // Reports the setting alone, whereas Interactable() also needs the widget to be active and
    // enabled.
    state.enabled = m_Interactable;
}

}  // namespace mg

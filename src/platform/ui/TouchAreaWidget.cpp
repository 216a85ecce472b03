/*
 * Keeps a named touch area in Input lined up with this widget and draws a thumbstick from its
 * state. Sync passes the visible rectangle, scene and radius on; the area tracks the finger, and
 * the drawing and Describe read the result back through Area. The area is looked up by name each
 * time instead of being held, so the name has to stay the same between Sync and OnDestroy, which
 * removes it.
 */
#include "platform/ui/TouchAreaWidget.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/WidgetSettings.h"

#include <algorithm>

namespace mg {

namespace {
CanvasRect Square(glm::vec2 centre, float size) { return {centre.x - size * 0.5f, centre.y - size * 0.5f, size, size}; }
}  // namespace

void TouchAreaWidget::Configure(const Properties& props)
{
    CheckKeys(props, {"area", "kind", "radius", "base", "knob", "rest", "baseSize", "knobSize", "idleAlpha"});
    m_Area = props.String("area");
    m_Touchpad = ReadChoice(props, "kind", false, {{"joystick", false}, {"touchpad", true}});
    m_Radius = props.Float("radius", 0.0f);
    m_Base = props.String("base");
    m_Knob = props.String("knob");
    m_Rest = props.Vec2("rest", glm::vec2(0.5f));
    m_BaseSize = props.Float("baseSize", 0.0f);
    m_KnobSize = props.Float("knobSize", 0.0f);
    m_IdleAlpha = props.Float("idleAlpha", m_IdleAlpha);
}

void TouchAreaWidget::Awake() { m_Input = Require<Input>(); }

const std::string& TouchAreaWidget::AreaName() const { return m_Area.empty() ? Owner().Name() : m_Area; }

TouchArea* TouchAreaWidget::Area() const { return m_Input ? m_Input->FindTouchArea(AreaName()) : nullptr; }

void TouchAreaWidget::Sync()
{
    if (!m_Input)
        return;
    // The visible part, not the whole rectangle, so a clipped-off part takes no touches.
    const CanvasRect r = VisibleRect();
    TouchArea& area =
        m_Input->AddTouchArea(AreaName(), m_Touchpad ? TouchArea::Kind::Touchpad : TouchArea::Kind::Joystick,
                              TouchRect{r.x, r.y, r.width, r.height});
    area.SetScope(&GetScene());
    // Zero leaves the area's own radius alone.
    if (m_Radius > 0)
        area.SetRadius(m_Radius);
    if (!area.Enabled())
        area.SetEnabled(true);
}

float TouchAreaWidget::Radius() const
{
    if (const TouchArea* a = Area())
        return a->Radius();
    // Used until the area exists: a 300 x 200 rectangle gives 100, and the floor of 1 keeps an
    // empty one from a zero radius.
    return m_Radius > 0 ? m_Radius : std::max(1.0f, std::min(Rect().width, Rect().height) * 0.5f);
}

glm::vec2 TouchAreaWidget::BaseCentre() const
{
    const TouchArea* a = Area();
    // The base sits where the finger first landed, not where it is now.
    if (a && a->HasFinger())
        return a->StartPosition();
    const CanvasRect& r = Rect();
    return {r.x + r.width * m_Rest.x, r.y + r.height * m_Rest.y};
}

CanvasRect TouchAreaWidget::BaseRect() const
{
    // A radius of 50 gives a base 120 wide, and so a knob of 60.
    return Square(BaseCentre(), m_BaseSize > 0 ? m_BaseSize : Radius() * 2.4f);
}

CanvasRect TouchAreaWidget::KnobRect() const
{
    const TouchArea* a = Area();
    const glm::vec2 value = a ? a->Value() : glm::vec2(0.0f);
    const float size = m_KnobSize > 0 ? m_KnobSize : BaseRect().width * 0.5f;
    // The value's y points up while canvas y grows downward, hence the sign: (0, 1) at radius 50
    // puts the knob 50 above the base's centre.
    return Square(BaseCentre() + glm::vec2(value.x, -value.y) * Radius(), size);
}

void TouchAreaWidget::Draw(UiDraw& draw)
{
    if (m_Touchpad || m_Base.empty())
        return;
    const TouchArea* a = Area();
    const bool touched = a && a->Enabled() && a->Phase() != TouchPhase::None && a->Phase() != TouchPhase::Ended;
    SpriteStyle style;
    style.color.a = touched ? 1.0f : m_IdleAlpha;
    draw.DrawSprite(m_Base, BaseRect(), style);
    if (!m_Knob.empty())
        draw.DrawSprite(m_Knob, KnobRect(), style);
}

void TouchAreaWidget::Describe(WidgetState& state) const
{
    if (const TouchArea* a = Area()) {
        state.enabled = a->Enabled();
        state.axes = a->Value();
        state.phase = std::string(TouchPhaseName(a->Phase()));
    }
    if (!m_Base.empty())
        state.sprite = m_Base;
}

void TouchAreaWidget::OnEnable()
{
    if (TouchArea* a = Area())
        a->SetEnabled(true);
}

void TouchAreaWidget::OnDisable()
{
    if (TouchArea* a = Area())
        a->SetEnabled(false);
}

void TouchAreaWidget::OnDestroy()
{
    // Without this the area would outlive its widget in Input.
    if (m_Input)
        m_Input->RemoveTouchArea(AreaName());
}

}  // namespace mg

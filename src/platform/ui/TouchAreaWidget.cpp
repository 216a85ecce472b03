#include "platform/ui/TouchAreaWidget.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/WidgetSettings.h"

namespace mg {

void TouchAreaWidget::Configure(const Properties& props)
{
    CheckKeys(props, {"area", "kind", "radius"});
    m_Area = props.String("area");
    m_Touchpad = ReadChoice(props, "kind", false, {{"joystick", false}, {"touchpad", true}});
    m_Radius = props.Float("radius", 0.0f);
}

void TouchAreaWidget::Awake() { m_Input = Require<Input>(); }

const std::string& TouchAreaWidget::AreaName() const { return m_Area.empty() ? Owner().Name() : m_Area; }

TouchArea* TouchAreaWidget::Area() const { return m_Input ? m_Input->FindTouchArea(AreaName()) : nullptr; }

void TouchAreaWidget::Sync()
{
    if (!m_Input)
        return;
    const CanvasRect r = VisibleRect();
    TouchArea& area =
        m_Input->AddTouchArea(AreaName(), m_Touchpad ? TouchArea::Kind::Touchpad : TouchArea::Kind::Joystick,
                              TouchRect{r.x, r.y, r.width, r.height});
    area.SetScope(&GetScene());
    if (m_Radius > 0)
        area.SetRadius(m_Radius);
    if (!area.Enabled())
        area.SetEnabled(true);
}

void TouchAreaWidget::Describe(WidgetState& state) const
{
    if (const TouchArea* a = Area()) {
        state.enabled = a->Enabled();
        state.value = a->Value().x;
    }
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
    if (m_Input)
        m_Input->RemoveTouchArea(AreaName());
}

}  // namespace mg

#pragma once
// Places one of Input's touch areas (a "Joystick" stick or a "Touchpad" aiming pad) on the layout: the
// area follows this object's rectangle and goes quiet while the object is hidden. Widgets drawn above
// it keep their touches; touches that land on it go to Input. Settings: "area" (the area's name; the
// object's name by default), "kind" (joystick | touchpad), "radius" (stick travel; half the shorter side
// by default).
//
// A stick with a "base" sprite draws itself as a thumbstick that floats: at rest the base waits at
// "rest" (a point of the rectangle, 0..1 from its top-left; the middle by default) at "idleAlpha"; a
// thumb that lands anywhere in the area brings it under the thumb, fully opaque, and the "knob" sprite
// follows the stick's value. "baseSize" (2.4 x the radius) and "knobSize" (half the base) size them.
#include "platform/ui/Widget.h"

#include <string>

namespace mg {

class Input;
class TouchArea;

class TouchAreaWidget : public Widget {
public:
    static constexpr const char* kTypeName = "TouchArea";
    const char* TypeName() const override { return kTypeName; }
    void Configure(const Properties& props) override;
    void Awake() override;

    const std::string& AreaName() const;
    // Null before Awake, or without an Input service (reported then).
    TouchArea* Area() const;

    // Where the stick's base and knob are drawn now (canvas), from the area's state.
    CanvasRect BaseRect() const;
    CanvasRect KnobRect() const;

    bool IsPointerTarget() const override { return true; }
    void Sync() override;
    void Draw(UiDraw& draw) override;
    void Describe(WidgetState& state) const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Radius() const;
    glm::vec2 BaseCentre() const;

    std::string m_Area;
    bool m_Touchpad = false;
    float m_Radius = 0;
    std::string m_Base, m_Knob;
    glm::vec2 m_Rest{0.5f};
    float m_BaseSize = 0, m_KnobSize = 0;
    float m_IdleAlpha = 0.55f;
    Input* m_Input = nullptr;
};

}  // namespace mg

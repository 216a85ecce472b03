#pragma once
// Places one of Input's touch areas (a "Joystick" stick or a "Touchpad" aiming pad) on the layout: the
// area follows this object's rectangle and goes quiet while the object is hidden. Widgets drawn above
// it keep their touches; touches that land on it go to Input. Settings: "area" (the area's name; the
// object's name by default), "kind" (joystick | touchpad), "radius" (stick travel; half the shorter side
// by default).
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

    bool IsPointerTarget() const override { return true; }
    void Sync() override;
    void Describe(WidgetState& state) const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string m_Area;
    bool m_Touchpad = false;
    float m_Radius = 0;
    Input* m_Input = nullptr;
};

}  // namespace mg

#include "platform/input/InputBindings.h"

namespace mg {

InputBindings DefaultInputBindings()
{
    InputBindings b;
    b.buttons["Fire1"] = {{"Left Ctrl"}, {}, {ControllerButton::A}, ControllerAxis::None};
    b.buttons["Fire2"] = {{"Left Alt"}, {MouseButton::Right}, {ControllerButton::B}, ControllerAxis::None};
    b.buttons["Fire3"] = {{"Left Shift"},
                          {MouseButton::Middle},
                          {ControllerButton::X, ControllerButton::RightShoulder},
                          ControllerAxis::TriggerRight};
    b.buttons["Jump"] = {{"Space"}, {}, {ControllerButton::Y}, ControllerAxis::None};
    // The menus' confirm and back: a desktop's keys, a controller's face buttons, a phone's back key.
    b.buttons["Submit"] = {
        {"Return", "Keypad Enter", "Space"}, {}, {ControllerButton::A, ControllerButton::Start}, ControllerAxis::None};
    b.buttons["Cancel"] = {
        {"Escape", "AC Back"}, {}, {ControllerButton::B, ControllerButton::Back}, ControllerAxis::None};

    b.axes["Horizontal"] = {"A", "D", ControllerAxis::LeftX, false, MouseAxis::None};
    b.axes["Vertical"] = {"S", "W", ControllerAxis::LeftY, true, MouseAxis::None};
    b.axes["Horizontal2"] = {"Left", "Right", ControllerAxis::RightX, false, MouseAxis::X};
    b.axes["Vertical2"] = {"Down", "Up", ControllerAxis::RightY, true, MouseAxis::Y};
    return b;
}

}  // namespace mg

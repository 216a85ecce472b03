#include "platform/input/InputBindings.h"

namespace mg {

namespace {

ButtonBinding Button(std::vector<std::string> keys, std::vector<ControllerButton> controllerButtons,
                     std::vector<MouseButton> mouseButtons = {}, std::vector<MouseButton> capturedMouseButtons = {})
{
    ButtonBinding b;
    b.keys = std::move(keys);
    b.controllerButtons = std::move(controllerButtons);
    b.mouseButtons = std::move(mouseButtons);
    b.capturedMouseButtons = std::move(capturedMouseButtons);
    return b;
}

}  // namespace

InputBindings DefaultInputBindings()
{
    using B = ControllerButton;
    using M = MouseButton;
    InputBindings b;
    b.buttons["Fire1"] = Button({"Left Ctrl"}, {B::A});
    b.buttons["Fire2"] = Button({"Left Alt"}, {B::B}, {M::Right});
    b.buttons["Fire3"] = Button({"Left Shift"}, {B::X, B::RightShoulder}, {M::Middle}, {M::Left});
    b.buttons["Fire3"].trigger = ControllerAxis::TriggerRight;
    // Controller buttons a thumb reaches without leaving the sticks: Y swaps weapons as in most
    // shooters, the right-stick click is the scope; while aiming with the mouse its right button is.
    b.buttons["SwitchWeapon"] = Button({}, {B::Y});
    b.buttons["SwitchCamera"] = Button({}, {B::RightStick}, {}, {M::Right});
    b.buttons["Jump"] = Button({"Space"}, {B::Y});
    // The menus' confirm and back: a desktop's keys, a controller's face buttons, a phone's back key.
    b.buttons["Submit"] = Button({"Return", "Keypad Enter", "Space"}, {B::A, B::Start});
    b.buttons["Cancel"] = Button({"Escape", "AC Back"}, {B::B, B::Back});
    // A battle's pause and resume: Escape, or a controller's Start as in most console games.
    b.buttons["Pause"] = Button({"Escape"}, {B::Start});

    b.axes["Horizontal"] = {"A", "D", ControllerAxis::LeftX, false, MouseAxis::None};
    b.axes["Vertical"] = {"S", "W", ControllerAxis::LeftY, true, MouseAxis::None};
    b.axes["Horizontal2"] = {"Left", "Right", ControllerAxis::RightX, false, MouseAxis::X};
    b.axes["Vertical2"] = {"Down", "Up", ControllerAxis::RightY, true, MouseAxis::Y};
    return b;
}

}  // namespace mg

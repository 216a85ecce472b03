#pragma once
// What drives each named virtual button and axis. Key names are SDL's ("Left Shift", "Space", "A"),
// matched without regard to case.
#include "platform/input/InputEvent.h"

#include <map>
#include <string>
#include <vector>

namespace mg {

struct ButtonBinding {
    std::vector<std::string> keys;
    std::vector<MouseButton> mouseButtons;
    std::vector<ControllerButton> controllerButtons;
    ControllerAxis trigger = ControllerAxis::None;  // held past half travel
    // Count only while the cursor is captured (mouse look): a click on the battlefield fires, a click
    // on a menu does not.
    std::vector<MouseButton> capturedMouseButtons;
};

enum class MouseAxis { None, X, Y };

struct AxisBinding {
    std::string negativeKey, positiveKey;
    ControllerAxis controllerAxis = ControllerAxis::None;
    bool invertController = false;  // SDL's sticks read down as positive
    // While the cursor is captured, the mouse's speed (window pixels a second) times the input's mouse
    // scale adds to the axis (screen up is positive for Y).
    MouseAxis mouseAxis = MouseAxis::None;
};

struct InputBindings {
    std::map<std::string, ButtonBinding, std::less<>> buttons;
    std::map<std::string, AxisBinding, std::less<>> axes;
};

// "Fire1".."Fire3" (Fire3 also the captured left mouse button), "Jump"; "SwitchWeapon" (controller
// Y) and "SwitchCamera" (controller right-stick click, the captured right mouse button); "Submit"
// (Return, Keypad Enter, Space, controller A and Start) and "Cancel" (Escape, the back key, controller
// B and Back) for menus; "Horizontal"/"Vertical" on A/D, S/W and the left stick;
// "Horizontal2"/"Vertical2" on the arrow keys, the right stick and the captured mouse.
InputBindings DefaultInputBindings();

}  // namespace mg

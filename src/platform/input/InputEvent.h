#pragma once
// One change of input state, in canvas coordinates. SDL events, test injection and replay all become
// these, and Input applies them together at the start of a frame, so a frame sees one consistent state
// whatever order the event pump and the frame systems run in.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <utility>

namespace mg {

enum class MouseButton : int32_t { Left = 0, Right = 1, Middle = 2 };

// Numbered like SDL's game controller axes and buttons.
enum class ControllerAxis : int32_t { None = -1, LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
enum class ControllerButton : int32_t {
    None = -1,
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

struct InputEvent {
    enum class Type : uint8_t {
        KeyDown,  // name: key name
        KeyUp,
        KeyRepeat,        // name: a held key's auto-repeat; changes no state, text editing reads it
        MouseMove,        // position, delta
        MouseButtonDown,  // code: MouseButton, position
        MouseButtonUp,
        PointerDown,  // id: finger, position
        PointerMove,
        PointerUp,
        ControllerAxis,        // id: controller, code: ControllerAxis, value -1..1
        ControllerButtonDown,  // id: controller, code: ControllerButton
        ControllerButtonUp,
        ControllerRemoved,  // id: controller
        HoldAxis,           // name: virtual axis, value
        ReleaseAxis,
        HoldButton,  // name: virtual button
        ReleaseButton,
        HoldTouch,  // name: touch area, code: TouchPhase (None lets go), position: its value

        FocusLost,
        FocusGained,
        Wheel,        // position: pointer, value: notches, positive away from the player
        Text,         // name: UTF-8 text typed or committed by the input method
        Composition,  // name: UTF-8 text the input method is composing ("" when it ends)
    };

    InputEvent() = default;
    InputEvent(Type t, std::string n = {}, int64_t i = 0, int32_t c = 0, glm::vec2 p = glm::vec2(0.0f), float v = 0)
        : type(t), name(std::move(n)), id(i), code(c), position(p), value(v)
    {
    }

    Type type = Type::KeyDown;
    std::string name;
    int64_t id = 0;
    int32_t code = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    float value = 0;
};

}  // namespace mg

#pragma once
// An on-screen control fed by one finger (or the left mouse button on desktop): a movement stick
// ("Joystick") or an aiming pad ("Touchpad"). The widget kit places it on the 1280x720 canvas; Input
// hands it the finger that first touches down inside it and follows that finger wherever it goes.
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace mg {

// Numbered as the game reads them: began 0, moved 1, stationary 2, ended 3, no touch -1.
enum class TouchPhase : int32_t { None = -1, Began = 0, Moved = 1, Stationary = 2, Ended = 3 };
// "began", "moved", "stationary", "ended", "none": how scripts and dumps write a phase.
std::string_view TouchPhaseName(TouchPhase phase);
std::optional<TouchPhase> TouchPhaseNamed(std::string_view name);

// Canvas rectangle, y down from the top-left corner (laid out like the 2D layer's TouchRect).
struct TouchRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

class TouchArea {
public:
    enum class Kind {
        Joystick,  // value: offset from where the touch began, clamped to Radius(), as -1..1
        Touchpad,  // value: the finger's speed in canvas pixels per second / 600
    };
    // Touchpad speed that reads as 1.
    static constexpr float kTouchpadSpeedUnit = 600.0f;

    TouchArea(std::string name, Kind kind, TouchRect rect);

    const std::string& Name() const { return m_Name; }
    Kind GetKind() const { return m_Kind; }
    const TouchRect& Rect() const { return m_Rect; }
    void SetRect(const TouchRect& rect) { m_Rect = rect; }

    // A disabled area lets go of its finger at once and reads no touch.
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);

    // Stick travel in canvas pixels; by default half the shorter side of the rectangle.
    float Radius() const;
    void SetRadius(float radius) { m_Radius = radius; }

    TouchPhase Phase() const { return m_Phase; }
    // x right, y up (so pushing the stick up drives forward and dragging up aims up).
    glm::vec2 Value() const { return m_Value; }
    bool HasFinger() const { return m_HasFinger; }
    int64_t Finger() const { return m_Finger; }
    glm::vec2 StartPosition() const { return m_Start; }

    // What placed the area (its scene); Input drops a scene's areas when the scene ends.
    const void* Scope() const { return m_Scope; }
    void SetScope(const void* scope) { m_Scope = scope; }

    // Driven by Input once a frame.
    void Capture(int64_t finger, glm::vec2 position);
    void Follow(TouchPhase phase, glm::vec2 position, glm::vec2 frameDelta, float deltaTime);
    void Release();

    // A phase and value that stay until changed, in place of any finger (automation's road in; None
    // lets go). A stick's value is kept within its circle.
    void Hold(TouchPhase phase, glm::vec2 value);
    bool Held() const { return m_Held; }

private:
    std::string m_Name;
    Kind m_Kind;
    TouchRect m_Rect;
    float m_Radius = 0;
    const void* m_Scope = nullptr;
    bool m_Enabled = true;
    bool m_HasFinger = false;
    int64_t m_Finger = 0;
    glm::vec2 m_Start{0.0f};
    TouchPhase m_Phase = TouchPhase::None;
    glm::vec2 m_Value{0.0f};
    bool m_Held = false;
};

}  // namespace mg

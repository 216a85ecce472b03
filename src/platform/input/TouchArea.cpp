/*
 * Turns one finger's movement, or a value held by automation, into a phase and a 2D value. Capture
 * records where the touch began, Follow then recomputes the value from that start or from the
 * frame's movement, and Release clears it. Hold replaces the finger until it is changed or
 * released.
 */
#include "platform/input/TouchArea.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace mg {

namespace {
constexpr std::pair<TouchPhase, std::string_view> kPhaseNames[] = {{TouchPhase::None, "none"},
                                                                   {TouchPhase::Began, "began"},
                                                                   {TouchPhase::Moved, "moved"},
                                                                   {TouchPhase::Stationary, "stationary"},
                                                                   {TouchPhase::Ended, "ended"}};
}  // namespace

std::string_view TouchPhaseName(TouchPhase phase)
{
    for (const auto& [p, name] : kPhaseNames)
        if (p == phase)
            return name;
    return "none";
}

std::optional<TouchPhase> TouchPhaseNamed(std::string_view name)
{
    for (const auto& [p, n] : kPhaseNames)
        if (n == name)
            return p;
    return std::nullopt;
}

TouchArea::TouchArea(std::string name, Kind kind, TouchRect rect) : m_Name(std::move(name)), m_Kind(kind), m_Rect(rect)
{
}

void TouchArea::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    if (!enabled)
        Release();
}

float TouchArea::Radius() const
{
    // A radius of zero or less means "use the default": a 200x120 rectangle gives 60. The floor of
    // 1 keeps Follow from dividing by zero on an empty rectangle.
    if (m_Radius > 0)
        return m_Radius;
    return std::max(1.0f, std::min(m_Rect.width, m_Rect.height) * 0.5f);
}

void TouchArea::Capture(int64_t finger, glm::vec2 position)
{
    m_HasFinger = true;
    m_Finger = finger;
    m_Start = position;
    m_Phase = TouchPhase::Began;
    m_Value = glm::vec2(0.0f);
}

void TouchArea::Follow(TouchPhase phase, glm::vec2 position, glm::vec2 frameDelta, float deltaTime)
{
    m_Phase = phase;
    m_Value = glm::vec2(0.0f);
    if (phase == TouchPhase::Ended || phase == TouchPhase::None || phase == TouchPhase::Began)
        return;
    if (m_Kind == Kind::Joystick) {
        glm::vec2 offset = position - m_Start;
        const float radius = Radius();
        const float length = glm::length(offset);
        if (length > radius)
            offset *= radius / length;
        // With radius 60, a finger 90 to the right is pulled back to 60 and reads (1, 0); one 30
        // above the start reads (0, 0.5).
        m_Value = glm::vec2(offset.x, -offset.y) / radius;
    } else if (deltaTime > 0 && std::isfinite(deltaTime)) {
        // Moving 6 pixels in 0.01 s is 600 a second and reads 1. Faster drags exceed 1, as nothing
        // clamps them. A zero or non-finite frame time leaves the value at zero.
        m_Value = glm::vec2(frameDelta.x, -frameDelta.y) / deltaTime / kTouchpadSpeedUnit;
    }
}

void TouchArea::Release()
{
    m_HasFinger = false;
    m_Held = false;
    m_Phase = TouchPhase::None;
    m_Value = glm::vec2(0.0f);
}

void TouchArea::Hold(TouchPhase phase, glm::vec2 value)
{
    Release();
    if (phase == TouchPhase::None || !m_Enabled)
        return;
    if (!std::isfinite(value.x) || !std::isfinite(value.y))
        value = glm::vec2(0.0f);
    // A stick value of (3, 4) has length 5 and becomes (0.6, 0.8); touchpad values keep their
    // size.
    if (const float length = glm::length(value); m_Kind == Kind::Joystick && length > 1)
        value /= length;
    m_Held = true;
    m_Phase = phase;
    m_Value = value;
}

}  // namespace mg

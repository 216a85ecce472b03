#pragma once
// The base of every visible or touchable widget component. The widget kit's frame system lays the
// active scene out once or more per frame and stores each widget's rectangle here (canvas units,
// y down); widgets draw themselves in hierarchy order and take pointer events routed to them.
#include "platform/engine/Component.h"
#include "platform/render/Canvas.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mg {

class UiDraw;

struct PointerEvent {
    int64_t pointer = 0;
    glm::vec2 position{0.0f};
    glm::vec2 start{0.0f};  // where the pointer went down
};

// A picture a widget shows at a canvas point (a radar's mark).
struct WidgetMark {
    std::string sprite;
    glm::vec2 at{0.0f};
};

// What automation reads of a widget (only the fields a widget has are set).
struct WidgetState {
    std::optional<std::string> text;
    std::optional<std::string> sprite;
    std::optional<float> fill;
    std::optional<glm::vec4> colour;
    std::optional<float> value;
    std::optional<glm::vec2> axes;     // a touch area's value, x right and y up
    std::optional<std::string> phase;  // and its touch phase
    std::optional<bool> on;
    std::optional<bool> enabled;
    std::optional<std::vector<WidgetMark>> marks;
};

class Widget : public Component {
public:
    virtual const char* TypeName() const = 0;

    // From the last layout pass.
    const CanvasRect& Rect() const { return m_Rect; }
    // The viewport of the scroll views it sits in, when there is one.
    const std::optional<CanvasRect>& Clip() const { return m_Clip; }
    // The part of Rect() that can be seen and touched.
    CanvasRect VisibleRect() const;
    bool ContainsPoint(glm::vec2 p) const;

    // Takes part in hit testing: touches that land on it stop here, even when it is disabled.
    virtual bool IsPointerTarget() const { return false; }
    // Accepts presses now.
    virtual bool Interactable() const { return false; }
    // Higher wins when several widgets on one object describe it (a Button over its Sprite).
    virtual int Rank() const { return 0; }

    // After every layout pass, before drawing: widgets that drive others (a button's look) do it here.
    virtual void Sync() {}
    virtual void Draw(UiDraw& draw) { (void)draw; }
    virtual void Describe(WidgetState& state) const { (void)state; }

    virtual void PointerDown(const PointerEvent& e) { (void)e; }
    virtual void PointerDrag(const PointerEvent& e) { (void)e; }
    // `inside`: released over the widget, so a button counts it as a click.
    virtual void PointerUp(const PointerEvent& e, bool inside) { (void)e, (void)inside; }
    // The press was taken over (a scroll view started dragging) or the widget went away.
    virtual void PointerCancel() {}

private:
    friend class UiTree;
    CanvasRect m_Rect;
    std::optional<CanvasRect> m_Clip;
};

CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b);

}  // namespace mg

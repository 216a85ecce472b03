#pragma once
// A viewport onto content larger than itself: its children are shifted by the scroll offset and
// clipped to its rectangle. The content's extent is measured at every layout pass, so rows added by
// code (a Grid of list rows) or placed by hand scroll alike. Dragged by a finger (also one that went
// down on a row button: the press gives way once the finger travels) and scrolled by the mouse wheel.
// Settings: "horizontal" (false), "vertical" (true), "wheelStep" (canvas units per wheel notch, 60),
// "interactable" (true).
#include "platform/ui/Widget.h"

namespace mg {

class ScrollView : public Widget {
public:
    static constexpr const char* kTypeName = "ScrollView";
    const char* TypeName() const override { return kTypeName; }
    void Configure(const Properties& props) override;

    // How far the content is moved up/left, in canvas units; kept within the content at every pass.
    glm::vec2 Offset() const { return m_Offset; }
    void SetOffset(glm::vec2 offset);
    void ScrollBy(glm::vec2 delta) { SetOffset(m_Offset + delta); }
    // Back to the content's first row / column.
    void ResetToStart();
    // Moves the least distance that brings `target` (a rectangle as laid out now) inside the viewport.
    void ScrollIntoView(const CanvasRect& target);
    glm::vec2 ContentSize() const { return m_ContentMax - m_ContentMin; }
    bool Horizontal() const { return m_Horizontal; }
    bool Vertical() const { return m_Vertical; }
    float WheelStep() const { return m_WheelStep; }

    bool IsPointerTarget() const override { return true; }
    bool Interactable() const override { return m_Interactable && IsActiveAndEnabled(); }
    void Describe(WidgetState& state) const override;
    void PointerDown(const PointerEvent& e) override;
    void PointerDrag(const PointerEvent& e) override;

    // The layout pass measures the content with these.
    void BeginContent(const CanvasRect& viewport);
    void AddContent(const CanvasRect& unscrolled);
    // Keeps the offset within the content; true when it moved (the pass runs again).
    bool EndContent();

private:
    glm::vec2 Mask(glm::vec2 v) const { return {m_Horizontal ? v.x : 0.0f, m_Vertical ? v.y : 0.0f}; }

    bool m_Horizontal = false, m_Vertical = true, m_Interactable = true;
    float m_WheelStep = 60.0f;
    glm::vec2 m_Offset{0.0f}, m_DragStartOffset{0.0f};
    CanvasRect m_View;
    glm::vec2 m_ContentMin{0.0f}, m_ContentMax{0.0f};
    bool m_Measuring = false, m_HasContent = false, m_ResetPending = false;
};

}  // namespace mg

/*
 * Keeps a scroll offset within the extent of content that is measured anew on each layout pass. A
 * pass calls BeginContent, then AddContent for each rectangle, then EndContent, which limits the
 * offset and tells whether it moved. Setters between passes may leave the offset out of bounds
 * until then.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/WidgetSettings.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace mg {

void ScrollView::Configure(const Properties& props)
{
    CheckKeys(props, {"horizontal", "vertical", "wheelStep", "interactable"});
    m_Horizontal = props.Bool("horizontal", m_Horizontal);
    m_Vertical = props.Bool("vertical", m_Vertical);
    m_WheelStep = props.Float("wheelStep", m_WheelStep);
    m_Interactable = props.Bool("interactable", m_Interactable);
}

void ScrollView::SetOffset(glm::vec2 offset)
{
    // One non-finite component rejects the whole offset. Mask zeroes the axis that doesn't scroll.
    if (std::isfinite(offset.x) && std::isfinite(offset.y))
        m_Offset = Mask(offset);
}

void ScrollView::ResetToStart()
{
    // Zero is only a first guess: content that begins above or left of the viewport has a negative
    // start, which EndContent applies once measured.
    m_ResetPending = true;
    m_Offset = glm::vec2(0.0f);
}

void ScrollView::ScrollIntoView(const CanvasRect& target)
{
    const CanvasRect& v = Rect();
    glm::vec2 d(0.0f);
    const glm::vec2 tMin(target.x, target.y), tMax(target.Right(), target.Bottom());
    const glm::vec2 vMin(v.x, v.y), vMax(v.Right(), v.Bottom());
    for (int axis = 0; axis < 2; ++axis) {
        // With a viewport from 0 to 100, a target from 120 to 150 scrolls by 50, and one already
        // inside by nothing.
        if (tMin[axis] < vMin[axis] || tMax[axis] - tMin[axis] > vMax[axis] - vMin[axis])
            d[axis] = tMin[axis] - vMin[axis];  // too far back, or too big: show its start
        else if (tMax[axis] > vMax[axis])
            d[axis] = tMax[axis] - vMax[axis];
    }
    ScrollBy(d);
}

void ScrollView::Describe(WidgetState& state) const { state.value = m_Vertical ? m_Offset.y : m_Offset.x; }

void ScrollView::PointerDown(const PointerEvent& e)
{
    (void)e;
    m_DragStartOffset = m_Offset;
}

void ScrollView::PointerDrag(const PointerEvent& e)
{
    // Measured from the offset at the press rather than added up per event, so the content stays
    // under the finger.
    if (Interactable())
        SetOffset(m_DragStartOffset - (e.position - e.start));
}

void ScrollView::BeginContent(const CanvasRect& viewport)
{
    m_View = viewport;
    m_Measuring = true;
    m_HasContent = false;
}

void ScrollView::AddContent(const CanvasRect& r)
{
    // A rectangle is skipped only when both sides are empty; one with height but no width still
    // extends the content.
    if (!m_Measuring || (r.width <= 0 && r.height <= 0))
        return;
    const glm::vec2 lo(r.x, r.y), hi(r.Right(), r.Bottom());
    if (!m_HasContent) {
        m_ContentMin = lo;
        m_ContentMax = hi;
        m_HasContent = true;
    } else {
        m_ContentMin = glm::min(m_ContentMin, lo);
        m_ContentMax = glm::max(m_ContentMax, hi);
    }
}

bool ScrollView::EndContent()
{
    m_Measuring = false;
    const glm::vec2 vMin(m_View.x, m_View.y), vMax(m_View.Right(), m_View.Bottom());
    if (!m_HasContent)
        m_ContentMin = m_ContentMax = vMin;
    const glm::vec2 before = m_Offset;
    // The limits always include zero. A viewport from 0 to 100 with content from 0 to 300 allows 0
    // to 200; shorter content makes hi equal lo, which pins the offset.
    glm::vec2 lo = glm::min(glm::vec2(0.0f), m_ContentMin - vMin);
    glm::vec2 hi = glm::max(lo, m_ContentMax - vMax);
    lo = Mask(lo);
    hi = Mask(hi);
    m_Offset = m_ResetPending ? lo : glm::clamp(m_Offset, lo, hi);
    m_ResetPending = false;
    return m_Offset != before;
}

}  // namespace mg

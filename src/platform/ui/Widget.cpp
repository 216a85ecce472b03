/*
 * Works out which part of a widget is visible and touchable, using the rectangle and clip stored
 * by the last layout pass.
 */
#include "platform/ui/Widget.h"

#include <algorithm>

namespace mg {

CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
    // Disjoint inputs give zero size, never negative.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

CanvasRect Widget::VisibleRect() const { return m_Clip ? Intersect(m_Rect, *m_Clip) : m_Rect; }

bool Widget::ContainsPoint(glm::vec2 p) const { return VisibleRect().Contains(p); }

}  // namespace mg

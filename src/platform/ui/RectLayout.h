#pragma once
// Where a widget object sits in its parent's rectangle: anchors (0..1 of the parent, y down), a pivot,
// an offset and a size. The offset is the object's transform position (x, y in canvas units, y down),
// so code and templates can move widgets the usual way; the transform's scale scales the rectangle
// about its pivot, and its children with it.
//
// Per axis: the anchor span runs from anchorMin to anchorMax of the parent; the size is the span plus
// `size`; the pivot point lies at `pivot` of the span plus the offset. Point anchors ("top-right")
// therefore give a fixed-size box kept at a corner; stretched anchors keep fixed margins at any
// aspect ratio. Layout settings:
//   "anchor": "top-left" | "top" | "top-right" | "left" | "center" | "right" | "bottom-left" |
//             "bottom" | "bottom-right" | "stretch" (the default) | "stretch-top" | "stretch-middle" |
//             "stretch-bottom" | "stretch-left" | "stretch-center" | "stretch-right" | [x, y]
//   "anchorMin", "anchorMax": [x, y]    "pivot": [x, y] (default: the middle of the anchors)
//   "position": [x, y]   "size": [w, h]   "insets": [left, top, right, bottom] (stretched axes)
//   "depth": N  (this object and everything below it draw above lower depths: popups)
#include "platform/render/Canvas.h"

#include "platform/engine/Component.h"

#include <glm/vec2.hpp>

#include <optional>

namespace mg {

class RectLayout : public Component {
public:
    static constexpr const char* kTypeName = "Rect";

    void Configure(const Properties& props) override;

    glm::vec2 AnchorMin() const { return m_AnchorMin; }
    glm::vec2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // Both anchors at one point; the pivot moves there too.
    void SetAnchor(glm::vec2 point);
    glm::vec2 Pivot() const { return m_Pivot; }
    void SetPivot(glm::vec2 pivot) { m_Pivot = pivot; }
    glm::vec2 Size() const { return m_Size; }
    void SetSize(glm::vec2 size) { m_Size = size; }
    glm::vec2 Position() const;
    void SetPosition(glm::vec2 position);

    std::optional<int> Depth() const { return m_Depth; }
    void SetDepth(int depth) { m_Depth = depth; }
    void ClearDepth() { m_Depth.reset(); }

    // The rectangle inside `parent`, whose offsets are scaled by `parentScale`; `scale` receives the
    // scale its children inherit.
    CanvasRect Place(const CanvasRect& parent, glm::vec2 parentScale, glm::vec2& scale) const;
    // The rectangle of the last layout pass.
    const CanvasRect& LaidOut() const { return m_LaidOut; }

private:
    friend class UiTree;
    glm::vec2 m_AnchorMin{0.0f}, m_AnchorMax{1.0f};
    glm::vec2 m_Pivot{0.5f};
    glm::vec2 m_Size{0.0f};
    std::optional<int> m_Depth;
    CanvasRect m_LaidOut;
};

}  // namespace mg

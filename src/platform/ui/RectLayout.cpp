/*
 * Turns anchors, pivot, offset and size into a canvas rectangle inside a parent's rectangle.
 * Configuration reduces presets and insets to those same few values, so placement has one formula
 * for every case. The offset lives in the owner's transform rather than here, so moving the object
 * by either route has the same effect. Placement changes no state: it returns the rectangle and
 * hands back the scale for the children.
 */
#include "platform/ui/RectLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/WidgetSettings.h"

#include <array>

namespace mg {

namespace {

struct AnchorPreset {
    std::string_view name;
    glm::vec2 min, max;
};

constexpr std::array<AnchorPreset, 16> kPresets{{
    {"top-left", {0, 0}, {0, 0}},
    {"top", {0.5f, 0}, {0.5f, 0}},
    {"top-right", {1, 0}, {1, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"bottom-left", {0, 1}, {0, 1}},
    {"bottom", {0.5f, 1}, {0.5f, 1}},
    {"bottom-right", {1, 1}, {1, 1}},
    {"stretch", {0, 0}, {1, 1}},
    {"stretch-top", {0, 0}, {1, 0}},
    {"stretch-middle", {0, 0.5f}, {1, 0.5f}},
    {"stretch-bottom", {0, 1}, {1, 1}},
    {"stretch-left", {0, 0}, {0, 1}},
    {"stretch-center", {0.5f, 0}, {0.5f, 1}},
    {"stretch-right", {1, 0}, {1, 1}},
}};

bool ReadAnchorPreset(const Properties& props, glm::vec2& min, glm::vec2& max)
{
    // A list sets both anchors to one point; anything else is looked up by name. An unknown name
    // reports the valid ones and leaves min and max as they were.
    if (props.ElementCount("anchor") > 0) {  // [x, y]
        min = max = props.Vec2("anchor", min);
        return true;
    }
    const std::string name = props.String("anchor");
    for (const AnchorPreset& p : kPresets)
        if (p.name == name) {
            min = p.min;
            max = p.max;
            return true;
        }
    std::string known;
    for (const AnchorPreset& p : kPresets)
        known += Str(known.empty() ? "" : ", ", p.name);
    props.Error(Str("'anchor' must be [x, y] or one of ", known, " (not '", name, "')"));
    return false;
}

}  // namespace

void RectLayout::Configure(const Properties& props)
{
    CheckKeys(props, {"anchor", "anchorMin", "anchorMax", "pivot", "position", "size", "insets", "depth"});
    // The order matters: anchorMin and anchorMax can override either end of a preset, and the
    // default pivot is taken from the final anchors. "stretch-top" alone therefore gives the pivot
    // (0.5, 0).
    if (props.Has("anchor"))
        ReadAnchorPreset(props, m_AnchorMin, m_AnchorMax);
    m_AnchorMin = props.Vec2("anchorMin", m_AnchorMin);
    m_AnchorMax = props.Vec2("anchorMax", m_AnchorMax);
    m_Pivot = props.Vec2("pivot", (m_AnchorMin + m_AnchorMax) * 0.5f);
    m_Size = props.Vec2("size", m_Size);
    if (props.Has("position"))
        SetPosition(props.Vec2("position"));
    // Runs after pivot, size and position because it needs the pivot and replaces the other two
    // along stretched axes.
    if (props.Has("insets")) {
        const glm::vec4 in = props.Vec4("insets");  // left, top, right, bottom
        const glm::vec2 lead(in.x, in.y), trail(in.z, in.w);
        for (int axis = 0; axis < 2; ++axis) {
            if (m_AnchorMin[axis] == m_AnchorMax[axis])
                continue;  // insets only mean something along a stretched axis
            // The size is added to the anchor span, so margins make it negative. Left 10 and right
            // 30 with pivot 0.5 give size -40 and position -10. In a parent 200 wide Place then
            // finds width 160 and the pivot at 90, so the box runs from 10 to 170.
            m_Size[axis] = -(lead[axis] + trail[axis]);
            glm::vec2 p = Position();
            p[axis] = lead[axis] - m_Pivot[axis] * (lead[axis] + trail[axis]);
            SetPosition(p);
        }
    }
    if (props.Has("depth"))
        m_Depth = props.Int("depth");
}

void RectLayout::SetAnchors(glm::vec2 min, glm::vec2 max)
{
    m_AnchorMin = min;
    m_AnchorMax = max;
}

void RectLayout::SetAnchor(glm::vec2 point) { m_AnchorMin = m_AnchorMax = m_Pivot = point; }

glm::vec2 RectLayout::Position() const
{
    const glm::vec3& p = Owner().GetTransform().LocalPosition();
    return {p.x, p.y};
}

void RectLayout::SetPosition(glm::vec2 position)
{
    Transform& t = Owner().GetTransform();
    // The z value is carried over, since a layout position covers only x and y.
    t.SetLocalPosition({position.x, position.y, t.LocalPosition().z});
}

CanvasRect RectLayout::Place(const CanvasRect& parent, glm::vec2 parentScale, glm::vec2& scale) const
{
    const glm::vec3& local = Owner().GetTransform().LocalPosition();
    const glm::vec3& localScale = Owner().GetTransform().LocalScale();
    const glm::vec2 offset(local.x, local.y);
    const glm::vec2 own(localScale.x, localScale.y);
    const glm::vec2 origin(parent.x, parent.y), extent(parent.width, parent.height);
    const glm::vec2 a0 = origin + m_AnchorMin * extent, a1 = origin + m_AnchorMax * extent;
    // Only m_Size and the offset are multiplied by parentScale. The anchor span comes from the
    // parent's rectangle, which is already in final canvas units.
    glm::vec2 size = (a1 - a0) + m_Size * parentScale;
    const glm::vec2 pivotPoint = a0 + (a1 - a0) * m_Pivot + offset * parentScale;
    // Applied after the pivot point is fixed, so scaling leaves that point in place: a box 100
    // wide with pivot 0.5 and scale 2 gains 50 on each side.
    size *= own;
    scale = parentScale * own;
    const glm::vec2 min = pivotPoint - m_Pivot * size;
    // A negative size (margins wider than the parent) collapses to nothing rather than turning inside out.
    return {min.x, min.y, std::max(0.0f, size.x), std::max(0.0f, size.y)};
}

}  // namespace mg

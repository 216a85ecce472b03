/*
 * Projects world positions onto a flat map around a centre object and draws a sprite for each
 * mark. Drawing and state reporting place marks through the same projection, so reported points
 * match the picture. The centre is looked up afresh at each use; without one only the frame is
 * drawn and no marks are reported. Marks stay as last set until they are replaced.
 */
#include "platform/ui/Radar.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/WidgetSettings.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace mg {

namespace {
CanvasRect Square(glm::vec2 centre, float size) { return {centre.x - size * 0.5f, centre.y - size * 0.5f, size, size}; }
}  // namespace

void Radar::Configure(const Properties& props)
{
    CheckKeys(props, {"frame", "player", "friend", "enemy", "range", "rim", "markSize", "playerSize"});
    m_Frame = props.String("frame");
    m_Player = props.String("player");
    m_Friend = props.String("friend");
    m_Enemy = props.String("enemy");
    m_Rim = std::clamp(props.Float("rim", m_Rim), 0.0f, 1.0f);
    m_MarkSize = std::max(0.0f, props.Float("markSize", m_MarkSize));
    m_PlayerSize = std::max(0.0f, props.Float("playerSize", m_PlayerSize));
    const float range = props.Float("range", m_Range);
    // MarkPoint divides by m_Range, so zero, negative, NaN and infinite values are refused and the
    // earlier range stays.
    if (!(range > 0) || !std::isfinite(range))
        props.Error("'range' must be a positive number of world units");
    else
        m_Range = range;
}

void Radar::SetCentre(GameObject* centre) { m_Centre.Reset(centre); }

GameObject* Radar::Centre() const { return m_Centre.Get(); }

void Radar::SetRange(float range)
{
    if (range > 0 && std::isfinite(range))
        m_Range = range;
}

glm::vec2 Radar::Middle() const
{
    const CanvasRect& r = Rect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// The shorter side sets the radius, so the circle fits a rectangle that isn't square: 200 by 100
// with a rim of 0.84 gives 42.
float Radar::RimRadius() const { return std::min(Rect().width, Rect().height) * 0.5f * m_Rim; }

glm::vec2 Radar::MarkPoint(const glm::vec3& world) const
{
    const GameObject* centre = m_Centre.Get();
    if (!centre)
        return Middle();
    // The height difference d.y is dropped below, so a mark straight above the centre lands in the
    // middle.
    const glm::vec3 d = world - centre->GetTransform().Position();
    // North up: the world's +z is the canvas's -y.
    glm::vec2 offset = glm::vec2(d.x, -d.z) * (RimRadius() / m_Range);
    const float length = glm::length(offset);
    // The limit is pulled in by half a mark so the whole sprite stays inside the rim. With radius
    // 42, range 80 and mark size 18, a mark 80 units north has offset (0, -42) and is pulled back
    // to (0, -33). The division is reached only when length is above zero.
    if (const float rim = std::max(0.0f, RimRadius() - m_MarkSize * 0.5f); length > rim)
        offset *= rim / length;
    return Middle() + offset;
}

const std::string& Radar::MarkSprite(Side side) const { return side == Side::Friend ? m_Friend : m_Enemy; }

void Radar::Draw(UiDraw& draw)
{
    const SpriteStyle plain;
    if (!m_Frame.empty())
        draw.DrawSprite(m_Frame, Rect(), plain);
    const GameObject* centre = m_Centre.Get();
    if (!centre)
        return;
    // Marks held on the rim are smaller and fainter: they say where, not how close.
    SpriteStyle far;
    far.color.a = 0.8f;
    // Half a unit short of the limit MarkPoint clamps to, so rounding can't make a held mark miss
    // the test.
    const float rim = RimRadius() - m_MarkSize * 0.5f - 0.5f;
    for (const Mark& m : m_Marks)
        if (const std::string& sprite = MarkSprite(m.side); !sprite.empty()) {
            const glm::vec2 at = MarkPoint(m.position);
            const bool onRim = glm::length(at - Middle()) >= rim;
            draw.DrawSprite(sprite, Square(at, onRim ? m_MarkSize * 0.75f : m_MarkSize), onRim ? far : plain);
        }
    // Drawn last so the player's sprite lies over any marks near the middle.
    if (!m_Player.empty()) {
        SpriteStyle heading;
        heading.rotation = centre->GetTransform().EulerAngles().y;  // clockwise from north, as on screen
        draw.DrawSprite(m_Player, Square(Middle(), m_PlayerSize), heading);
    }
}

void Radar::Describe(WidgetState& state) const
{
    state.sprite = m_Frame;
    // Without a centre state.marks is left untouched; with a centre and no marks it is assigned an
    // empty list.
    if (!m_Centre)
        return;
    std::vector<WidgetMark> marks;
    for (const Mark& m : m_Marks)
        marks.push_back({MarkSprite(m.side), MarkPoint(m.position)});
    state.marks = std::move(marks);
}

}  // namespace mg

/*
 * Turns radius, height and axis into a Bullet capsule. Setters and Configure keep the sizes from
 * going negative and the axis within 0 to 2, which lets CreateShape index the scale with it
 * directly.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/engine/Templates.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace mg {

void CapsuleCollider::SetRadius(float radius)
{
    // Written so that NaN also becomes 0.
    m_Radius = radius > 0 ? radius : 0;
    MarkChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height > 0 ? height : 0;
    MarkChanged();
}

void CapsuleCollider::SetDirection(int axis)
{
    m_Direction = std::clamp(axis, 0, 2);
    MarkChanged();
}

void CapsuleCollider::Configure(const Properties& props)
{
    Collider::Configure(props);
    m_Radius = props.Float("radius", m_Radius);
    m_Height = props.Float("height", m_Height);
    // Kept local so the range check sees the raw value before it is clamped.
    const int direction = props.Int("direction", m_Direction);
    if (m_Radius < 0 || m_Height < 0)
        props.Error("'radius' and 'height' cannot be negative");
    if (direction < 0 || direction > 2)
        props.Error("'direction' is 0 (X), 1 (Y) or 2 (Z)");
    m_Radius = std::max(m_Radius, 0.0f);
    m_Height = std::max(m_Height, 0.0f);
    m_Direction = std::clamp(direction, 0, 2);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const
{
    const float along = scale[m_Direction];
    // A capsule's section stays round, so the larger cross scale wins. Radius 0.5, height 2 along
    // Y and scale (1, 2, 3) give radius 1.5 and a straight part of 4 - 3 = 1.
    const float across = std::max(scale[(m_Direction + 1) % 3], scale[(m_Direction + 2) % 3]);
    const float radius = m_Radius * across;
    if (!(radius > 0))
        return nullptr;
    // Bullet's height is the straight part between the two caps.
    const float straight = std::max(0.0f, m_Height * along - 2 * radius);
    switch (m_Direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default: return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

}  // namespace mg

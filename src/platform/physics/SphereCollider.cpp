/*
 * Gives a collider a ball shape, sized by a radius that is kept from going negative and by the
 * object's scale.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/engine/Templates.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace mg {

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius > 0 ? radius : 0;
    MarkChanged();
}

void SphereCollider::Configure(const Properties& props)
{
    Collider::Configure(props);
    m_Radius = props.Float("radius", m_Radius);
    if (m_Radius < 0) {
        props.Error("'radius' cannot be negative");
        m_Radius = 0;
    }
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const
{
    const float radius = m_Radius * std::max({scale.x, scale.y, scale.z});
    // A zero or NaN radius yields no shape; 0.5 at scale (1, 3, 2) yields 1.5.
    if (!(radius > 0))
        return nullptr;
    return std::make_unique<btSphereShape>(radius);
}

}  // namespace mg

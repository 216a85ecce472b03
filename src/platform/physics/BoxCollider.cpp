#include "platform/physics/BoxCollider.h"

#include "platform/engine/Templates.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace mg {

void BoxCollider::SetSize(const glm::vec3& size)
{
    m_Size = glm::abs(size);
    MarkChanged();
}

void BoxCollider::Configure(const Properties& props)
{
    Collider::Configure(props);
    const glm::vec3 size = props.Vec3("size", m_Size);
    if (size.x < 0 || size.y < 0 || size.z < 0)
        props.Error("'size' cannot be negative");
    m_Size = glm::abs(size);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const
{
    const glm::vec3 half = m_Size * scale * 0.5f;
    const float smallest = std::min({half.x, half.y, half.z});
    if (!(smallest > 0))
        return nullptr;
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps the outer size and rounds the corners by the margin; thin boxes need a thin one.
    box->setMargin(std::min(0.04f, smallest * 0.2f));
    return box;
}

}  // namespace mg

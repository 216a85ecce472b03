#pragma once
// A box of `size` (full edge lengths, "size": [x, y, z]) around the collider's centre.
#include "platform/physics/Collider.h"

namespace mg {

class BoxCollider : public Collider {
public:
    const glm::vec3& Size() const { return m_Size; }
    void SetSize(const glm::vec3& size);

    void Configure(const Properties& props) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

private:
    glm::vec3 m_Size{1.0f};
};

}  // namespace mg

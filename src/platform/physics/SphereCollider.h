#pragma once
// A ball of "radius" around the collider's centre; the largest axis of the object's scale sizes it.
#include "platform/physics/Collider.h"

namespace mg {

class SphereCollider : public Collider {
public:
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);

    void Configure(const Properties& props) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

private:
    float m_Radius = 0.5f;
};

}  // namespace mg

#pragma once
// A capsule along one local axis ("direction": 0 X, 1 Y, 2 Z) with "radius" and total "height" (caps
// included; a height below twice the radius makes a ball).
#include "platform/physics/Collider.h"

namespace mg {

class CapsuleCollider : public Collider {
public:
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    float Height() const { return m_Height; }
    void SetHeight(float height);
    int Direction() const { return m_Direction; }
    void SetDirection(int axis);

    void Configure(const Properties& props) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};

}  // namespace mg

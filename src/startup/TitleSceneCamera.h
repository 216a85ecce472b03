#pragma once
// The title camera's slow drift: it glides from "from" to "to" and back over "period" seconds,
// easing at both ends, always looking at "look" (which moves by "lookDrift" over the same glide), so
// the scene behind the logo is alive without pulling the eye. Type name "TitleCameraDrift", on the
// title camera "m_objCam".
#include "platform/engine/Component.h"

#include <glm/vec3.hpp>

namespace mg {
class Time;
}

class TitleCameraDrift : public mg::Component {
public:
    static constexpr const char* kTypeName = "TitleCameraDrift";

    void Configure(const mg::Properties& props) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // 0 at "from", 1 at "to".
    float Glide() const;

    glm::vec3 m_vecFrom{0.0f}, m_vecTo{0.0f}, m_vecLook{0.0f, 0.0f, 10.0f}, m_vecLookDrift{0.0f};
    float m_fPeriod = 40.0f;
    float m_fTime = 0;

private:
    void Place();

    const mg::Time* m_Time = nullptr;
};

#pragma once
// The spinner shown while the game waits for the server: it turns its sprite counter-clockwise, as the
// player sees it, at 100 degrees a second. It sits on the spinner object ("m_objWaiting" in the lobby,
// template "UI/Startup/Waiting") and turns the Sprite on its child "m_sprWaiting", or on its own
// object when there is no such child.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mg {
class Sprite;
class Time;
}  // namespace mg

class waiting : public mg::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 100.0f;
    static constexpr const char* kTypeName = "waiting";

    void Awake() override;
    void Start() override;
    void Update() override;

    // Counter-clockwise turn so far, in [0, 360).
    float Angle() const { return m_fAngle; }

    mg::Ref<mg::Sprite> m_sprWaiting;

private:
    float m_fAngle = 0;
    const mg::Time* m_Time = nullptr;
};

#pragma once
// Removes a short-lived object (a wreck, an effect) `Lifetime` seconds of game time after it first
// runs; a paused battle keeps it. Settings: "lifetime" (seconds, 3).
#include "platform/engine/Component.h"

namespace mg {
class Time;
}

class LifeTime : public mg::Component {
public:
    void Configure(const mg::Properties& props) override;
    void Awake() override;
    void Update() override;

    float Lifetime = 3;

private:
    const mg::Time* m_Time = nullptr;
    float m_fAge = 0;
};

#pragma once
// A one-shot effect (muzzle flash, impact, blast) that gives its object back to the scene's pool once
// it is over: its particle emitters (its own and its children's) have nothing left alive and its sounds
// have finished, or its lifetime has run out. Emitters that stream (smoke) stop after `duration`.
// An object that did not come from a pool is destroyed instead.
//
// Template settings: "duration" (s, 0: bursts only), "lifetime" (s, 5).
#include "platform/engine/Component.h"

namespace mg {

class Time;

class PooledEffect : public Component {
public:
    void Configure(const Properties& props) override;
    void Awake() override;
    void OnEnable() override { m_Age = 0; }
    void Update() override;

    float Age() const { return m_Age; }

private:
    bool Over() const;

    const Time* m_Time = nullptr;
    float m_Duration = 0;
    float m_Lifetime = 5;
    float m_Age = 0;
};

}  // namespace mg

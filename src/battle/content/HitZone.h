#pragma once
// A weak spot of a tank: a child collider whose hits count `damageMultiplier` times. The battle code
// turns hits on it into damage to the tank at the root; this component only carries the numbers.
// Settings: "damageMultiplier" (2 by default), "part" (what the spot is: "engine", "turretRing").
#include "platform/engine/Component.h"

#include <string>

namespace mg::content {

class HitZone : public Component {
public:
    void Configure(const Properties& props) override;

    float damageMultiplier = 2.0f;
    std::string part;
};

}  // namespace mg::content

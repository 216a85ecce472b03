#pragma once
// What a tank template tells that no battle component holds: the enemy type it was made as.
// Settings: "enemyType" (0..7 for enemies, -1 otherwise).
#include "platform/engine/Component.h"

namespace mg::content {

class TankProfile : public Component {
public:
    void Configure(const Properties& props) override;

    int enemyType = -1;
};

}  // namespace mg::content

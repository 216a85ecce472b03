#pragma once
// What a tank template tells its AI that no battle component holds: the enemy type it was made as
// and the tags it hunts. Settings: "enemyType" (0..7 for enemies, -1 otherwise), "targetTags" (list).
#include "platform/engine/Component.h"

#include <string>
#include <vector>

namespace mg::content {

class TankProfile : public Component {
public:
    void Configure(const Properties& props) override;

    int enemyType = -1;
    std::vector<std::string> targetTags;
};

}  // namespace mg::content

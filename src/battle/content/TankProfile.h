#pragma once
// What a tank template is for, as data the battle code reads when it fits the behaviour components:
// the catalogue model, the side, the tier an enemy type fights at and the tags its AI hunts.
// Settings: "model", "side" ("Lobby" | "Player" | "Friend" | "Enemy"), "tier" (1..5), "enemyType"
// (0..7 for enemies, -1 otherwise), "targetTags" (list).
#include "platform/engine/Component.h"

#include <string>
#include <vector>

namespace mg::content {

class TankProfile : public Component {
public:
    void Configure(const Properties& props) override;

    std::string model;
    std::string side;
    int tier = 1;
    int enemyType = -1;
    std::vector<std::string> targetTags;
};

}  // namespace mg::content

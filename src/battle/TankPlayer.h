#pragma once
// Marks a tank a person drives: `IsMine` on the player's own tank (no floating widgets, hit points from
// the account's tank slot). Settings: "name", "isMine" (false).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

class Tank;

class TankPlayer : public mg::Component {
public:
    void Configure(const mg::Properties& props) override;
    void Awake() override;

    std::string Name;
    bool IsMine = false;
    mg::Ref<Tank> tank;
};

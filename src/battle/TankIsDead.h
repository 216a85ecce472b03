#pragma once
// Counts an enemy tank the player destroyed: when the dying enemy's last hit came from the player's
// tank (the one the battle manager's controller drives), the kill count rises by `ScorePlus`. A kill
// by an ally, or one in a battle without a manager, counts nothing here. Settings: "scorePlus" (1).
#include "platform/engine/Component.h"

class TankGame;

class TankIsDead : public mg::Component {
public:
    void Configure(const mg::Properties& props) override;
    void Awake() override;

    void OnDead();

    int ScorePlus = 1;

private:
    TankGame* m_Game = nullptr;
};

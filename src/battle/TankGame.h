#pragma once
// The battle's globals: the player's kill count in the current battle and the battle scene's manager.
// One per run, made with the game's services and reached through the registry (tests install their
// own); whatever reads or raises them takes the service as it starts, and a missing one is an error.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Tank;

// The battle scene's manager as the globals know it; the scene's manager derives from it and sets
// itself as it starts.
class BattleManager : public mg::Component {
public:
    // The player's tank, through the manager's controller; null without a controller or a tank.
    virtual Tank* TargetTank() const = 0;
};

class TankGame {
public:
    int PlayerScore = 0;                     // the player's kills this battle
    mg::Ref<BattleManager> TankGameManager;  // empty until a battle manager has started
};

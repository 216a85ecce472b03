#pragma once
// The battle scene's manager: starts the battle's clock and globals, gives the player's tank through
// the scene's controller, pauses, and calls the HUD's menu while no tank is driven (before it is made,
// after it is gone); a desktop mouse the menu freed before the tank came aims again once it is there,
// its cursor left free if the player paused meanwhile.
// One per battle scene (Battle.json).
#include "battle/TankGame.h"
#include "platform/engine/Ref.h"

namespace mg {
class Input;
class Time;
}  // namespace mg
class DataManager;
class TankController;
class TankHUD;

class GameManager : public BattleManager {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Before the HUD (-10): its score reset and the globals are in place when the HUD first reads them.
    int UpdateOrder() const override { return -20; }

    Tank* TargetTank() const override;

    void NewGame();
    void AddPlayerScore() {}  // the kills are counted where enemies die
    void GameOver();
    void Pause();

    static constexpr int BATTLE_FRAME_RATE = 120;

    mg::Ref<TankController> TankControl;
    mg::Ref<TankHUD> HUD;

private:
    mg::Time* m_Time = nullptr;
    mg::Input* m_Input = nullptr;
    TankGame* m_Game = nullptr;
    DataManager* m_Data = nullptr;
    bool m_bMenuFreedMouse = false;  // the menu call let go of a mouse the controller aimed with
    bool m_bPausedForMouse = false;  // paused while the menu held the mouse: the cursor stays free
};

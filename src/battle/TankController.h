#pragma once
// The player's controller on the battle camera rig, beside `TankCamera`: it applies the graphics level
// to the rig camera and the screen, makes the player's tank at the world's spawn, finds it, feeds the
// radar, and turns the controls into the tank's moves, aim, shots and switches. The on-screen controls
// (the group "m_objControlUI": the "Joystick" stick, the "Touchpad" aiming pad and three buttons), the
// keys and mouse, and a game controller all arrive through Input's virtual buttons, axes and touch
// areas. Settings: "playerSpawner" (the spawn's object name, "PlayerSpawn"), "controls" (the controls
// group's path), "radar" (the radar's path; none: no radar).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace mg {
class Button;
class Device;
class GameObject;
class Input;
class Radar;
class Random;
class Screen;
class Sprite;
class Time;
class TouchAreaWidget;
}  // namespace mg
class DataManager;
class Tank;
class TankCamera;

class TankController : public mg::Component {
public:
    void Configure(const mg::Properties& props) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitGraphicsOption();
    void LoadTank();
    void UpdateLoadTank();
    void KeyController();
    void JoystickController();

    void FireWeapon();
    void SwithWeapon();
    void SwitchCamera();
    int GetWeapon() const { return m_nWeapon; }
    void OnFireWeapon();
    void OnFireRelease();
    void OnSwitchWeapon();
    void OnSwitchCamera();

    bool UseMobileControl = false;
    mg::Ref<TankCamera> tankCamera;
    mg::Ref<mg::Radar> radar;
    mg::Ref<Tank> TargetTank;
    int m_nWeapon = 0;
    bool m_bPressFireButton = false;
    float m_fPressButton = 0;
    mg::Ref<mg::GameObject> m_objPlayerSpawaner;
    mg::Ref<mg::GameObject> m_objTank;
    float m_fTankLoadDelay = 0;
    mg::Ref<mg::GameObject> m_objControlUI;

    // How often the held fire button fires, and how long the search for the player's tank waits.
    static constexpr float kRepeatFire = 0.05f;
    static constexpr float kLoadDelay = 0.1f;

private:
    bool CanControl() const;
    void BindControls();
    void UpdatePressButton();
    void UpdateRadar();
    void ShowWeapon();
    void NoteInput();
    void EndMouseLook();

    std::string m_strSpawner, m_strControls, m_strRadar;
    mg::Ref<mg::Sprite> m_sprFireWeapon, m_sprSwitchWeapon;
    mg::Ref<mg::TouchAreaWidget> m_Joystick;
    bool m_bMouseLook = false;
    DataManager* m_Data = nullptr;
    mg::Input* m_Input = nullptr;
    mg::Time* m_Time = nullptr;
    mg::Random* m_Random = nullptr;
    const mg::Device* m_Device = nullptr;
    mg::Screen* m_Screen = nullptr;
};

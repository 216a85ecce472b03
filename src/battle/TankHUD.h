#pragma once
// The battle's interface controller, as far as the battle's flow needs it: the battle runs in the
// PLAY state from its start, and the manager's menu call hides the legacy game menu and frees or
// takes the mouse. On "HUD" below the battle's "UI Root".
#include "platform/engine/Component.h"

namespace mg {
class Input;
}

class TankHUD : public mg::Component {
public:
    void Awake() override;
    void Start() override;
    int UpdateOrder() const override { return -10; }

    // The legacy game menu stays hidden; the mouse is free while a menu is up (`active`).
    void ShowMenu(bool active);

private:
    mg::Input* m_Input = nullptr;
};

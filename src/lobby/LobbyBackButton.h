#pragma once
// The back button of the lobby's menus, on the top bar: off in the top menu, on elsewhere, with a
// sprite that blinks a quarter second on and a quarter second off. The sprite is a child of the
// button, so the button stays pressable while the sprite is hidden.
#include "lobby/LobbyMenu.h"

namespace mg {
class Button;
}

class LobbyBackButton : public LobbyMenu {
public:
    static constexpr float BLINK_TIME = 0.25f;

    explicit LobbyBackButton(LobbyContext& context) : LobbyMenu(context, "TopBar") {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    // The blink, outside the top menu only.
    void Update() override;

    void OnPressTopMenuButton();
    // Enabled (or not) with its sprite shown; the blink phase carries on from where it was.
    void Reset(bool bEnabled);
    // One frame of the blink.
    void UpdateTopBackButton(float fDeltaTime);

    mg::Ref<mg::Button> m_btnMenuBack;
    mg::Ref<mg::GameObject> m_sprMenuBack;
    bool m_bBlinkMenuBack = false;
    float m_fBlinkMenuBack = 0;
};

#pragma once
// The back button of the lobby's menus: off in the top menu, on elsewhere, with a sprite that blinks
// a quarter second on and a quarter second off. The sprite is a child of the button, so the button
// stays pressable while the sprite is hidden.
#include "platform/engine/Ref.h"

class LobbyBinder;

namespace mg {
class Button;
class GameObject;
}  // namespace mg

struct LobbyBackButton {
    static constexpr float BLINK_TIME = 0.25f;

    void Bind(LobbyBinder& binder);
    // Enabled (or not) with its sprite shown; the blink phase carries on from where it was.
    void Reset(bool bEnabled);
    // One frame of the blink; the caller runs it outside the top menu only.
    void UpdateTopBackButton(float fDeltaTime);

    mg::Ref<mg::Button> m_btnMenuBack;
    mg::Ref<mg::GameObject> m_sprMenuBack;
    bool m_bBlinkMenuBack = false;
    float m_fBlinkMenuBack = 0;
};

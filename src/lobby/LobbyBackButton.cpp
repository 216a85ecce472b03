/*
 * Blinks the back button's sprite and passes its press on to the lobby context. Update runs the
 * blink outside the top menu, while Reset sets whether the button can be pressed and shows the
 * sprite without touching the timer.
 */
#include "lobby/LobbyBackButton.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace {

const LobbyField<LobbyBackButton> kFields[] = {
    {&LobbyBackButton::m_btnMenuBack, "m_btnMenuBack"},
    {&LobbyBackButton::m_sprMenuBack, "m_btnMenuBack/m_sprMenuBack"},
};

constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&LobbyBackButton::OnPressTopMenuButton>("m_btnMenuBack"),
};

}  // namespace

void LobbyBackButton::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }

std::span<const LobbyRoute> LobbyBackButton::Routes() const { return kRoutes; }

void LobbyBackButton::Update()
{
    if (Context().GetLobbyStatus() != LOBBY_STATUS::e_TOPMENU)
        UpdateTopBackButton(Context().DeltaTime());
}

void LobbyBackButton::OnPressTopMenuButton() { Context().OnPressTopMenuButton(); }

void LobbyBackButton::Reset(bool bEnabled)
{
    if (m_btnMenuBack)
        m_btnMenuBack->SetInteractable(bEnabled);
    if (m_sprMenuBack)
        m_sprMenuBack->SetActive(true);
}

void LobbyBackButton::UpdateTopBackButton(float fDeltaTime)
{
    // While the flag is false the timer climbs to 0.25, then the sprite shows; while it is true
    // the timer falls to 0, then the sprite hides. Clamping at both ends means one long frame
    // causes a single flip.
    if (m_bBlinkMenuBack) {
        m_fBlinkMenuBack -= fDeltaTime;
        if (m_fBlinkMenuBack <= 0) {
            m_fBlinkMenuBack = 0;
            m_bBlinkMenuBack = false;
            if (m_sprMenuBack)
                m_sprMenuBack->SetActive(false);
        }
    } else {
        m_fBlinkMenuBack += fDeltaTime;
        if (m_fBlinkMenuBack >= BLINK_TIME) {
            m_fBlinkMenuBack = BLINK_TIME;
            m_bBlinkMenuBack = true;
            if (m_sprMenuBack)
                m_sprMenuBack->SetActive(true);
        }
    }
}

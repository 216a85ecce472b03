/*
 * Blinks the back button's sprite with one timer, which runs from 0.25 down to 0 while the sprite
 * is on and back up to 0.25 while it is off. Bind fills both fields first; an empty one is
 * skipped.
 */
#include "lobby/LobbyBackButton.h"

#include "lobby/LobbyBinder.h"
#include "platform/ui/Button.h"

void LobbyBackButton::Bind(LobbyBinder& binder)
{
    binder.Bind(m_btnMenuBack, "m_btnMenuBack");
    binder.Bind(m_sprMenuBack, "m_btnMenuBack/m_sprMenuBack");
}

void LobbyBackButton::Reset(bool bEnabled)
{
    if (m_btnMenuBack)
        m_btnMenuBack->SetInteractable(bEnabled);
    // The sprite comes back on even for a disabled button, since a blink may have left it hidden.
    if (m_sprMenuBack)
        m_sprMenuBack->SetActive(true);
}

void LobbyBackButton::UpdateTopBackButton(float fDeltaTime)
{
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

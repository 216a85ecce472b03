/*
 * Binds the stamina countdown and the free-charge labels and hides them. InitVariable calls
 * HideLabels at each lobby start, after Bind has filled the fields, so none shows the layout's
 * placeholder text.
 */
#include "lobby/LobbyRecovery.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyWidgets.h"
#include "platform/ui/Label.h"

void LobbyRecovery::Bind(LobbyBinder& binder)
{
    binder.Bind(m_lbStaminaRecoverTime, "m_lbStaminaRecoverTime");
    binder.Bind(m_lbFreeGoldCharge, "m_lbFreeGoldCharge");
    binder.Bind(m_lbFreeCashCharge, "m_lbFreeCashCharge");
    binder.Bind(m_lbFreeStatminaCharge, "m_lbFreeStatminaCharge");
}

void LobbyRecovery::HideLabels()
{
    lobby::SetShown(m_lbStaminaRecoverTime, false);
    lobby::SetShown(m_lbFreeGoldCharge, false);
    lobby::SetShown(m_lbFreeCashCharge, false);
    lobby::SetShown(m_lbFreeStatminaCharge, false);
}

void LobbyScene::InitNotify() {}

void LobbyScene::UpdateNotify() {}

void LobbyScene::UpdateRecover() {}

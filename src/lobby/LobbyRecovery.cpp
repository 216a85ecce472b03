#include "lobby/LobbyRecovery.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyWidgets.h"
#include "platform/ui/Label.h"

namespace {

const LobbyField<LobbyRecovery> kFields[] = {
    {&LobbyRecovery::m_lbStaminaRecoverTime, "m_lbStaminaRecoverTime"},
    {&LobbyRecovery::m_lbFreeGoldCharge, "m_lbFreeGoldCharge"},
    {&LobbyRecovery::m_lbFreeCashCharge, "m_lbFreeCashCharge"},
    {&LobbyRecovery::m_lbFreeStatminaCharge, "m_lbFreeStatminaCharge"},
};

}  // namespace

void LobbyRecovery::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }

void LobbyRecovery::Init()
{
    lobby::SetShown(m_lbStaminaRecoverTime, false);
    lobby::SetShown(m_lbFreeGoldCharge, false);
    lobby::SetShown(m_lbFreeCashCharge, false);
    lobby::SetShown(m_lbFreeStatminaCharge, false);
}

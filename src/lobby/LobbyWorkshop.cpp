#include "lobby/LobbyWorkshop.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyWidgets.h"

using lobby::SetShown;

namespace {

const LobbyField<LobbyWorkshop> kFields[] = {
    {&LobbyWorkshop::m_objTankStat, "m_objTankStat"},
    {&LobbyWorkshop::m_objTankInfo, "m_objTankInfo"},
    {&LobbyWorkshop::m_objTankInfoCollect, "m_objTankInfoCollect"},
    {&LobbyWorkshop::m_objTankInfoEmploy, "m_objTankInfoEmploy"},
    {&LobbyWorkshop::m_objTankInfoUpgrade, "m_objTankInfoUpgrade"},
};

}  // namespace

void LobbyWorkshop::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }

void LobbyWorkshop::Hide() { Show(false, false, INFO_PANEL::e_None); }

void LobbyWorkshop::Show(bool bStatBox, bool bInfoBox, INFO_PANEL ePanel)
{
    SetShown(m_objTankStat, bStatBox);
    SetShown(m_objTankInfo, bInfoBox);
    SetShown(m_objTankInfoCollect, ePanel == INFO_PANEL::e_Collect);
    SetShown(m_objTankInfoEmploy, ePanel == INFO_PANEL::e_Employ);
    SetShown(m_objTankInfoUpgrade, ePanel == INFO_PANEL::e_Upgrade);
}

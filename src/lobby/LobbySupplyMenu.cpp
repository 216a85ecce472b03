#include "lobby/LobbySupplyMenu.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyTabs.h"
#include "lobby/LobbyWorkshop.h"

namespace {

const LobbyField<LobbySupplyMenu> kFields[] = {
    {&LobbySupplyMenu::m_objConsumeItemEquip, "m_objConsumeItemEquip"},
    {&LobbySupplyMenu::m_objConsumeItemTab, "m_objConsumeItemTab"},
    {&LobbySupplyMenu::m_objConsumePiecesTab, "m_objConsumePiecesTab"},
    {&LobbySupplyMenu::m_ibConsumeItemTab, "ib_ConsumeItem"},
    {&LobbySupplyMenu::m_ibCousumePiecesTab, "ib_PieceBox"},
};

const LobbyTab<LobbySupplyMenu> kTabs[] = {
    {&LobbySupplyMenu::m_objConsumeItemTab, &LobbySupplyMenu::m_ibConsumeItemTab},
    {&LobbySupplyMenu::m_objConsumePiecesTab, &LobbySupplyMenu::m_ibCousumePiecesTab},
};

constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&LobbySupplyMenu::OnPressSupplyButton>("btn_SupplyButton", "m_menuTop"),
};

}  // namespace

void LobbySupplyMenu::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }

std::span<const LobbyRoute> LobbySupplyMenu::Routes() const { return kRoutes; }

void LobbySupplyMenu::Open()
{
    Context().Workshop().Show(false, true, LobbyWorkshop::INFO_PANEL::e_None);
    lobby::SetShown(m_objConsumeItemEquip, true);
    OpenLobbyTab(*this, kTabs, 0);
}

void LobbySupplyMenu::OnPressSupplyButton() { EnterMenu(); }

#include "lobby/LobbyMercenaryMenu.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyTabs.h"
#include "lobby/LobbyWorkshop.h"

namespace {

const LobbyField<LobbyMercenaryMenu> kFields[] = {
    {&LobbyMercenaryMenu::m_objMercenaryList, "m_objMercenaryList"},
    {&LobbyMercenaryMenu::m_objMercenaryBox, "m_objMercenaryBox"},
    {&LobbyMercenaryMenu::m_ibMercenaryTab, "ib_Mercenary"},
    {&LobbyMercenaryMenu::m_ibEmployTab, "ib_Employ"},
};

const LobbyTab<LobbyMercenaryMenu> kTabs[] = {
    {&LobbyMercenaryMenu::m_objMercenaryList, &LobbyMercenaryMenu::m_ibMercenaryTab},
    {&LobbyMercenaryMenu::m_objMercenaryBox, &LobbyMercenaryMenu::m_ibEmployTab},
};

constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&LobbyMercenaryMenu::OnPressMercenaryButton>("btn_MercenaryButton", "m_menuTop"),
};

}  // namespace

void LobbyMercenaryMenu::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }

std::span<const LobbyRoute> LobbyMercenaryMenu::Routes() const { return kRoutes; }

void LobbyMercenaryMenu::Open()
{
    Context().Workshop().Show(true, true, LobbyWorkshop::INFO_PANEL::e_Employ);
    OpenLobbyTab(*this, kTabs, 0);
}

void LobbyMercenaryMenu::Leave() { Context().LoadTank(0); }

void LobbyMercenaryMenu::OnPressMercenaryButton() { EnterMenu(); }

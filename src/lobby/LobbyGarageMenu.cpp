#include "lobby/LobbyGarageMenu.h"

#include "lobby/LobbyContext.h"
#include "lobby/LobbyWorkshop.h"

namespace {

constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&LobbyGarageMenu::OnPressGarageButton>("btn_GarageButton", "m_menuTop"),
};

}  // namespace

std::span<const LobbyRoute> LobbyGarageMenu::Routes() const { return kRoutes; }

void LobbyGarageMenu::Open() { Context().Workshop().Show(true, true, LobbyWorkshop::INFO_PANEL::e_Collect); }

void LobbyGarageMenu::Leave() { Context().LoadTank(0); }

void LobbyGarageMenu::OnPressGarageButton() { EnterMenu(); }

/*
 * Opens the garage as its own menu object plus the shared workshop, shown with the collect panel;
 * SetLobbyStatus hides both before it opens the next menu.
 */
#include "lobby/LobbyGarageMenu.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/LobbyWorkshop.h"

void LobbyGarageMenu::Bind(LobbyBinder& binder) { binder.Bind(m_menuGarage, "m_menuGarage"); }

void LobbyGarageMenu::Hide() { lobby::SetShown(m_menuGarage, false); }

void LobbyGarageMenu::Open(LobbyWorkshop& workshop)
{
    lobby::SetShown(m_menuGarage, true);
    workshop.Show(true, true, LobbyWorkshop::INFO_PANEL::e_Collect);
}

void LobbyScene::OnPressGarageButton()
{
    if (m_eLobbyStatus == LOBBY_STATUS::e_GARAGE)
        return;
    SetLobbyStatus(LOBBY_STATUS::e_GARAGE);
}

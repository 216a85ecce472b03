/*
 * Shows the upgrade menu with its stat box, info box and upgrade panel, and answers the lobby's
 * upgrade button by changing the status and then preparing the tank viewer.
 */
#include "lobby/LobbyUpgradeMenu.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyTankView.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/LobbyWorkshop.h"

void LobbyUpgradeMenu::Bind(LobbyBinder& binder) { binder.Bind(m_menuUpgrade, "m_menuUpgrade"); }

void LobbyUpgradeMenu::Hide() { lobby::SetShown(m_menuUpgrade, false); }

void LobbyUpgradeMenu::Open(LobbyWorkshop& workshop)
{
    lobby::SetShown(m_menuUpgrade, true);
    workshop.Show(true, true, LobbyWorkshop::INFO_PANEL::e_Upgrade);
}

void LobbyScene::OnPressUpgradeButton()
{
    // Pressing again while upgrading must not reset the camera and the selected part.
    if (m_eLobbyStatus == LOBBY_STATUS::e_UPGRADE)
        return;
    SetLobbyStatus(LOBBY_STATUS::e_UPGRADE);
    // The viewer frames the cannon first.
    if (LobbyTankView* view = GetTankView()) {
        view->InitUpgradeCam();
        view->m_nSelectPartsIndex = 0;
    }
}

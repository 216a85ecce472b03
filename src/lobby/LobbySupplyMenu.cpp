/*
 * Switches the supply menu's panels and answers the supply button. The menu does not own the
 * workshop: Open is handed it and sets it up between showing the menu and choosing the tab.
 */
#include "lobby/LobbySupplyMenu.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/LobbyWorkshop.h"
#include "platform/ui/Button.h"

void LobbySupplyMenu::Bind(LobbyBinder& binder)
{
    binder.Bind(m_menuSupply, "m_menuSupply");
    binder.Bind(m_objConsumeItemEquip, "m_objConsumeItemEquip");
    binder.Bind(m_objConsumeItemTab, "m_objConsumeItemTab");
    binder.Bind(m_objConsumePiecesTab, "m_objConsumePiecesTab");
    binder.Bind(m_ibConsumeItemTab, "ib_ConsumeItem");
    binder.Bind(m_ibCousumePiecesTab, "ib_PieceBox");
}

// The equip panel is switched apart from the menu object, so whatever shows or hides one must do
// the same for the other.
void LobbySupplyMenu::Hide()
{
    lobby::SetShown(m_menuSupply, false);
    lobby::SetShown(m_objConsumeItemEquip, false);
}

void LobbySupplyMenu::Open(LobbyWorkshop& workshop)
{
    lobby::SetShown(m_menuSupply, true);
    workshop.Show(false, true, LobbyWorkshop::INFO_PANEL::e_None);
    lobby::SetShown(m_objConsumeItemEquip, true);
    lobby::SetShown(m_objConsumeItemTab, true);
    lobby::SetShown(m_objConsumePiecesTab, false);
    lobby::SetEnabled(m_ibConsumeItemTab, false);
    lobby::SetEnabled(m_ibCousumePiecesTab, true);
}

void LobbyScene::OnPressSupplyButton()
{
    // A press while supplies are already open ends here, before the status is set again.
    if (m_eLobbyStatus == LOBBY_STATUS::e_SUPPLY)
        return;
    SetLobbyStatus(LOBBY_STATUS::e_SUPPLY);
}

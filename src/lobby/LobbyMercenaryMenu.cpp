/*
 * Opens the mercenary menu on its list, together with the workshop it shares with the garage, here
 * with the employment panel. The menu button only asks SetLobbyStatus for the change, which hides
 * the menus and the workshop first and then calls Open.
 */
#include "lobby/LobbyMercenaryMenu.h"

#include "lobby/LobbyBinder.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/LobbyWorkshop.h"
#include "platform/ui/Button.h"

void LobbyMercenaryMenu::Bind(LobbyBinder& binder)
{
    binder.Bind(m_menuMercenary, "m_menuMercenary");
    binder.Bind(m_objMercenaryList, "m_objMercenaryList");
    binder.Bind(m_objMercenaryBox, "m_objMercenaryBox");
    binder.Bind(m_ibMercenaryTab, "ib_Mercenary");
    binder.Bind(m_ibEmployTab, "ib_Employ");
}

void LobbyMercenaryMenu::Hide() { lobby::SetShown(m_menuMercenary, false); }

void LobbyMercenaryMenu::Open(LobbyWorkshop& workshop)
{
    lobby::SetShown(m_menuMercenary, true);
    workshop.Show(true, true, LobbyWorkshop::INFO_PANEL::e_Employ);
    lobby::SetShown(m_objMercenaryList, true);
    lobby::SetShown(m_objMercenaryBox, false);
    // The list is already on show, so only the employ tab can be pressed.
    lobby::SetEnabled(m_ibMercenaryTab, false);
    lobby::SetEnabled(m_ibEmployTab, true);
}

void LobbyScene::OnPressMercenaryButton()
{
    if (m_eLobbyStatus == LOBBY_STATUS::e_MERCENARY)
        return;
    SetLobbyStatus(LOBBY_STATUS::e_MERCENARY);
}

void LobbyScene::InitMercenary() {}

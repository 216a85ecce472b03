/*
 * Switches the store's panels and answers the store button. The controller's handler changes the
 * lobby status first and the store's text after it, while the menu type only shows, hides and
 * picks the tab.
 */
#include "lobby/LobbyStoreMenu.h"

#include "core/DataManager.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyWidgets.h"
#include "platform/ui/Button.h"

void LobbyStoreMenu::Bind(LobbyBinder& binder)
{
    binder.Bind(m_menuStore, "m_menuStore");
    binder.Bind(m_objStoreTabRandomBox, "m_objStoreTabRandomBox");
    binder.Bind(m_objStoreTabBuyGold, "m_objStoreTabBuyGold");
    binder.Bind(m_ibRandomBoxTab, "ib_storeRandomBox");
    binder.Bind(m_ibBuyGoldTab, "ib_storeGold");
}

void LobbyStoreMenu::Hide() { lobby::SetShown(m_menuStore, false); }

void LobbyStoreMenu::Open()
{
    // Both panels and both tab buttons are set on every opening, so the tab left open last time
    // does not carry over. The button of the open tab is the disabled one.
    lobby::SetShown(m_menuStore, true);
    lobby::SetShown(m_objStoreTabRandomBox, true);
    lobby::SetShown(m_objStoreTabBuyGold, false);
    lobby::SetEnabled(m_ibRandomBoxTab, false);
    lobby::SetEnabled(m_ibBuyGoldTab, true);
}

void LobbyScene::OnPressStoreButton()
{
    if (m_eLobbyStatus == LOBBY_STATUS::e_STORE)
        return;
    SetLobbyStatus(LOBBY_STATUS::e_STORE);
    SetStoreText();
}

void LobbyScene::SetStoreText() {}

void LobbyScene::BuyGoldPack()
{
    // The account is saved whether or not a pack went through.
    DataManager::Instance().SaveAccount();
}

#pragma once
// A menu's sub-tabs, each a panel and the button that opens it. The open tab's button is disabled,
// which marks it; every other tab's panel is hidden and its button enabled.
//
//   const LobbyTab<LobbyStoreMenu> kTabs[] = {
//       {&LobbyStoreMenu::m_objStoreTabRandomBox, &LobbyStoreMenu::m_ibRandomBoxTab},
//       {&LobbyStoreMenu::m_objStoreTabBuyGold, &LobbyStoreMenu::m_ibBuyGoldTab},
//   };
//   OpenLobbyTab(*this, kTabs, 0);
#include "lobby/LobbyWidgets.h"
#include "platform/ui/Button.h"

#include <cstddef>

template <class Menu>
struct LobbyTab {
    mg::Ref<mg::GameObject> Menu::*m_objPanel;
    mg::Ref<mg::Button> Menu::*m_ibTab;
};

template <class Menu, size_t N>
void OpenLobbyTab(const Menu& menu, const LobbyTab<Menu> (&tabs)[N], size_t nOpen)
{
    for (size_t i = 0; i < N; ++i) {
        lobby::SetShown(menu.*tabs[i].m_objPanel, i == nOpen);
        lobby::SetEnabled(menu.*tabs[i].m_ibTab, i != nOpen);
    }
}

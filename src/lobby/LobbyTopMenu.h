#pragma once
// The top menu: the tank on show and the six entries to the other menus. Each entry button is routed
// by the menu it opens (its OnPress...Button, with the guard and switch of LobbyMenu::EnterMenu).
#include "lobby/LobbyMenu.h"

class LobbyTopMenu : public LobbyMenu {
public:
    explicit LobbyTopMenu(LobbyContext& context) : LobbyMenu(context, "m_menuTop", LOBBY_STATUS::e_TOPMENU) {}
};

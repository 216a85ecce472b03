/*
 * Switches the lobby to a menu's status; without one, returns false.
 */
#include "lobby/LobbyMenu.h"

#include "lobby/LobbyContext.h"

bool LobbyMenu::EnterMenu() { return m_eStatus && Context().EnterMenu(*m_eStatus); }

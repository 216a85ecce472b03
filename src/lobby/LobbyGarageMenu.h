#pragma once
// The garage: the thirty tanks of the catalogue, to look at, buy, assemble, tier up and drive.
#include "lobby/LobbyMenu.h"

class LobbyGarageMenu : public LobbyMenu {
public:
    explicit LobbyGarageMenu(LobbyContext& context) : LobbyMenu(context, "m_menuGarage", LOBBY_STATUS::e_GARAGE) {}

    std::span<const LobbyRoute> Routes() const override;
    void Open() override;
    // A tank picked in the list is replaced by the driven one.
    void Leave() override;

    void OnPressGarageButton();
};

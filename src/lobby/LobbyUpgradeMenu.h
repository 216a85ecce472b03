#pragma once
// Parts upgrade: cannon, turret, armor and engine of the driven tank, with the viewer gliding to a
// close-up of the chosen part.
#include "lobby/LobbyMenu.h"

class LobbyUpgradeMenu : public LobbyMenu {
public:
    explicit LobbyUpgradeMenu(LobbyContext& context) : LobbyMenu(context, "m_menuUpgrade", LOBBY_STATUS::e_UPGRADE) {}

    std::span<const LobbyRoute> Routes() const override;
    void Open() override;
    // The viewer glides back to its default pose.
    void Leave() override;

    void OnPressUpgradeButton();
};

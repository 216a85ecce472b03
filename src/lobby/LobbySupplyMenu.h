#pragma once
// Supplies: consumable items to buy and equip for the next battle, and the piece boxes.
#include "lobby/LobbyMenu.h"

namespace mg {
class Button;
}

class LobbySupplyMenu : public LobbyMenu {
public:
    explicit LobbySupplyMenu(LobbyContext& context) : LobbyMenu(context, "m_menuSupply", LOBBY_STATUS::e_SUPPLY) {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    // On the item tab, with the equip panel.
    void Open() override;

    void OnPressSupplyButton();

    mg::Ref<mg::GameObject> m_objConsumeItemEquip;
    mg::Ref<mg::GameObject> m_objConsumeItemTab, m_objConsumePiecesTab;
    mg::Ref<mg::Button> m_ibConsumeItemTab, m_ibCousumePiecesTab;
};

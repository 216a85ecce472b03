#pragma once
// The store: random boxes and gold packs bought with gems.
#include "lobby/LobbyMenu.h"

namespace mg {
class Button;
}

class LobbyStoreMenu : public LobbyMenu {
public:
    explicit LobbyStoreMenu(LobbyContext& context) : LobbyMenu(context, "m_menuStore", LOBBY_STATUS::e_STORE) {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    // On the random box tab.
    void Open() override;
    // The Yes of the gold purchase question.
    bool OnAnswer(MESSAGE_TYPE eMessageType) override;

    void OnPressStoreButton();
    void BuyGoldPack();

    mg::Ref<mg::GameObject> m_objStoreTabRandomBox, m_objStoreTabBuyGold;
    mg::Ref<mg::Button> m_ibRandomBoxTab, m_ibBuyGoldTab;
    BUY_ITEM m_eBuyItemType = BUY_ITEM::e_None;  // the gold pack awaiting the player's yes
};

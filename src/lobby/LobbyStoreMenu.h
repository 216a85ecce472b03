#pragma once
// The store: random boxes and gold packs bought with gems.
#include "core/Constants.h"
#include "platform/engine/Ref.h"

class LobbyBinder;

namespace mg {
class Button;
class GameObject;
}  // namespace mg

struct LobbyStoreMenu {
    void Bind(LobbyBinder& binder);
    void Hide();
    // Opens on the random box tab.
    void Open();

    mg::Ref<mg::GameObject> m_menuStore;
    mg::Ref<mg::GameObject> m_objStoreTabRandomBox, m_objStoreTabBuyGold;
    mg::Ref<mg::Button> m_ibRandomBoxTab, m_ibBuyGoldTab;
    BUY_ITEM m_eBuyItemType = BUY_ITEM::e_None;  // the gold pack awaiting the player's yes
};

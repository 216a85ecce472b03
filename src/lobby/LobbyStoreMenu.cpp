#include "lobby/LobbyStoreMenu.h"

#include "core/DataManager.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyTabs.h"

namespace {

const LobbyField<LobbyStoreMenu> kFields[] = {
    {&LobbyStoreMenu::m_objStoreTabRandomBox, "m_objStoreTabRandomBox"},
    {&LobbyStoreMenu::m_objStoreTabBuyGold, "m_objStoreTabBuyGold"},
    {&LobbyStoreMenu::m_ibRandomBoxTab, "ib_storeRandomBox"},
    {&LobbyStoreMenu::m_ibBuyGoldTab, "ib_storeGold"},
};

const LobbyTab<LobbyStoreMenu> kTabs[] = {
    {&LobbyStoreMenu::m_objStoreTabRandomBox, &LobbyStoreMenu::m_ibRandomBoxTab},
    {&LobbyStoreMenu::m_objStoreTabBuyGold, &LobbyStoreMenu::m_ibBuyGoldTab},
};

constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&LobbyStoreMenu::OnPressStoreButton>("btn_StoreButton", "m_menuTop"),
};

}  // namespace

void LobbyStoreMenu::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }

std::span<const LobbyRoute> LobbyStoreMenu::Routes() const { return kRoutes; }

void LobbyStoreMenu::Open() { OpenLobbyTab(*this, kTabs, 0); }

bool LobbyStoreMenu::OnAnswer(MESSAGE_TYPE eMessageType)
{
    if (eMessageType != MESSAGE_TYPE::e_BuyGold)
        return false;
    BuyGoldPack();
    return true;
}

void LobbyStoreMenu::OnPressStoreButton() { EnterMenu(); }

void LobbyStoreMenu::BuyGoldPack()
{
    // The account is saved whether or not a pack went through.
    Context().GetData().SaveAccount();
}

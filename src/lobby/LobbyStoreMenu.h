#pragma once
// The store: the random box tab (its video button belongs to the clocks, LobbyRecovery) and the gold
// tab, six packs of gold bought with gems after a yes/no question, free cash spent first.
#include "lobby/LobbyMenu.h"

#include <array>
#include <cstdint>

namespace mg {
class Button;
class Label;
}  // namespace mg

class LobbyStoreMenu : public LobbyMenu {
public:
    static constexpr int32_t GOLD_PACK_COUNT = 6;
    // No pack is sold to an account holding this much gold or more.
    static constexpr int32_t MAX_GOLD_TO_BUY = 300000;

    explicit LobbyStoreMenu(LobbyContext& context) : LobbyMenu(context, "m_menuStore", LOBBY_STATUS::e_STORE) {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    // On the random box tab.
    void Open() override;
    // The Yes of the gold purchase question.
    bool OnAnswer(MESSAGE_TYPE eMessageType) override;
    void OnLanguage() override;

    void OnPressStoreButton();
    void SetStoreText();
    void OnPressStoreSubTab(mg::GameObject& Button);
    void OnPressBuyGoldButton(mg::GameObject& Button);
    // The Yes: the pack awaiting it is bought, and the account saved whether or not it went through.
    void BuyGoldPack();
    // Pays nRemoveCash gems for nAddGold gold: the gold and its report first, then the payment, free
    // cash first. False, with the notice "not enough gems" and nothing changed, when the gems fall short.
    bool CalcBuyGold(int32_t nAddGold, int32_t nRemoveCash);

    mg::Ref<mg::GameObject> m_objStoreTabRandomBox, m_objStoreTabBuyGold;
    mg::Ref<mg::Button> m_ibRandomBoxTab, m_ibBuyGoldTab;
    mg::Ref<mg::Label> m_lbRandomBoxComment;
    std::array<mg::Ref<mg::Label>, GOLD_PACK_COUNT> m_lbStoreGoldProduct_Name, m_lbStoreGoldProduct_Price,
        m_lbStoreGoldProduct_Btn;
    BUY_ITEM m_eBuyItemType = BUY_ITEM::e_None;  // the gold pack awaiting the player's yes
};

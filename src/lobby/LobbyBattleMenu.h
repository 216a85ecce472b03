#pragma once
// The battle menu: the campaign tab (missions on a board), the start tab (the endless wave mode on
// four maps) and the rank tab, with the double-drop toggle on both battle tabs.
#include "lobby/LobbyMenu.h"

class Account;

namespace mg {
class Button;
class Label;
class Toggle;
}  // namespace mg

class LobbyBattleMenu : public LobbyMenu {
public:
    explicit LobbyBattleMenu(LobbyContext& context) : LobbyMenu(context, "m_menuBattle", LOBBY_STATUS::e_BATTLE) {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    // On the campaign tab, in campaign mode, the toggles set from the account.
    void Open() override;
    // Only the toggles' captions follow the language; the toggles keep what the player set.
    void OnLanguage() override { SetSelectWorldLabels(); }

    void OnPressBattleButton();
    // Both double-drop toggles take the account's last choice; their captions are relabelled.
    void SetSelectWorld();
    // Only the captions, in the account's language.
    void SetSelectWorldLabels();

    mg::Ref<mg::GameObject> m_objBattleCampaignTab, m_objBattleStartTab, m_objBattleRankTab;
    mg::Ref<mg::Button> m_ibBattleCampaignTab, m_ibBattleStartTab, m_ibBattleRankTab;
    mg::Ref<mg::Toggle> m_tgItemDrop, m_tgItemDropCamp;
    mg::Ref<mg::Label> m_lbItemDrop, m_lbItemDropCamp;
};

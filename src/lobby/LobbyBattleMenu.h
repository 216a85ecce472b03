#pragma once
// The battle menu: the campaign tab (missions on a board), the start tab (the endless wave mode on
// four maps) and the rank tab, with the double-drop toggle on both battle tabs.
#include "platform/engine/Ref.h"

class Account;
class LobbyBinder;

namespace mg {
class Button;
class GameObject;
class Label;
class Toggle;
}  // namespace mg

struct LobbyBattleMenu {
    void Bind(LobbyBinder& binder);
    void Hide();
    // Opens on the campaign tab.
    void Open();
    // Both double-drop toggles take the account's last choice; their captions are relabelled.
    void SetSelectWorld(const Account& account);
    // Only the captions, in the account's language.
    void SetSelectWorldLabels();

    mg::Ref<mg::GameObject> m_menuBattle;
    mg::Ref<mg::GameObject> m_objBattleCampaignTab, m_objBattleStartTab, m_objBattleRankTab;
    mg::Ref<mg::Button> m_ibBattleCampaignTab, m_ibBattleStartTab, m_ibBattleRankTab;
    mg::Ref<mg::Toggle> m_tgItemDrop, m_tgItemDropCamp;
    mg::Ref<mg::Label> m_lbItemDrop, m_lbItemDropCamp;
};

#pragma once
// What the workshop menus (garage, mercenaries, upgrade, supplies) share: the stat box that compares
// two tanks and the info box with its per-menu extra panels. The menus show the parts they use when
// they open (through LobbyContext::Workshop); every menu switch hides them all first. Its action button
// acts for the open menu (LobbyMenu::OnAction).
#include "lobby/LobbyMenu.h"

class LobbyWorkshop : public LobbyMenu {
public:
    enum class INFO_PANEL { e_None, e_Collect, e_Employ, e_Upgrade };

    explicit LobbyWorkshop(LobbyContext& context) : LobbyMenu(context, "Workshop") {}

    void Bind(LobbyBinder& binder) override;

    void Hide();
    void Show(bool bStatBox, bool bInfoBox, INFO_PANEL ePanel);

    mg::Ref<mg::GameObject> m_objTankStat;
    mg::Ref<mg::GameObject> m_objTankInfo;
    mg::Ref<mg::GameObject> m_objTankInfoCollect, m_objTankInfoEmploy, m_objTankInfoUpgrade;
};

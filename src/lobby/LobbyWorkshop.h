#pragma once
// What the workshop menus (garage, mercenaries, upgrade, supplies) share: the stat box that compares
// two tanks and the info box with its per-menu extra panels. The menus show the parts they use when
// they open; every menu switch hides them all first.
#include "platform/engine/Ref.h"

class LobbyBinder;

namespace mg {
class GameObject;
}

struct LobbyWorkshop {
    enum class INFO_PANEL { e_None, e_Collect, e_Employ, e_Upgrade };

    void Bind(LobbyBinder& binder);
    void Hide();
    void Show(bool bStatBox, bool bInfoBox, INFO_PANEL ePanel);

    mg::Ref<mg::GameObject> m_objTankStat;
    mg::Ref<mg::GameObject> m_objTankInfo;
    mg::Ref<mg::GameObject> m_objTankInfoCollect, m_objTankInfoEmploy, m_objTankInfoUpgrade;
};

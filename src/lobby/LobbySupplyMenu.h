#pragma once
// Supplies: consumable items to buy and equip for the next battle, and the piece boxes.
#include "platform/engine/Ref.h"

class LobbyBinder;
struct LobbyWorkshop;

namespace mg {
class Button;
class GameObject;
}  // namespace mg

struct LobbySupplyMenu {
    void Bind(LobbyBinder& binder);
    // The menu and its equip panel.
    void Hide();
    // Opens on the item tab.
    void Open(LobbyWorkshop& workshop);

    mg::Ref<mg::GameObject> m_menuSupply;
    mg::Ref<mg::GameObject> m_objConsumeItemEquip;
    mg::Ref<mg::GameObject> m_objConsumeItemTab, m_objConsumePiecesTab;
    mg::Ref<mg::Button> m_ibConsumeItemTab, m_ibCousumePiecesTab;
};

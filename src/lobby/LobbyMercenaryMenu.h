#pragma once
// The mercenaries: the allied tanks of the four team slots, with the list of tanks to send and the
// employment panel for hiring copies.
#include "platform/engine/Ref.h"

class LobbyBinder;
struct LobbyWorkshop;

namespace mg {
class Button;
class GameObject;
}  // namespace mg

struct LobbyMercenaryMenu {
    void Bind(LobbyBinder& binder);
    void Hide();
    // Opens on the mercenary list tab.
    void Open(LobbyWorkshop& workshop);

    mg::Ref<mg::GameObject> m_menuMercenary;
    mg::Ref<mg::GameObject> m_objMercenaryList, m_objMercenaryBox;
    mg::Ref<mg::Button> m_ibMercenaryTab, m_ibEmployTab;
};

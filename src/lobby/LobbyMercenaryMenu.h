#pragma once
// The mercenaries: the allied tanks of the four team slots, with the list of tanks to send and the
// employment panel for hiring copies.
#include "lobby/LobbyMenu.h"

namespace mg {
class Button;
}

class LobbyMercenaryMenu : public LobbyMenu {
public:
    explicit LobbyMercenaryMenu(LobbyContext& context)
        : LobbyMenu(context, "m_menuMercenary", LOBBY_STATUS::e_MERCENARY)
    {
    }

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    // On the mercenary list tab.
    void Open() override;
    // A tank picked in the list is replaced by the driven one.
    void Leave() override;

    void OnPressMercenaryButton();

    mg::Ref<mg::GameObject> m_objMercenaryList, m_objMercenaryBox;
    mg::Ref<mg::Button> m_ibMercenaryTab, m_ibEmployTab;
};

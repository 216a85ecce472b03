#pragma once
// The ranking board and name registration, with the spinner shown while the server is asked. Its
// panels sit directly on "UI Root", over every menu.
#include "lobby/LobbyMenu.h"

class LobbyRanking : public LobbyMenu {
public:
    explicit LobbyRanking(LobbyContext& context) : LobbyMenu(context, "UI Root") {}

    void Bind(LobbyBinder& binder) override;
    // The spinner and the registration panel hidden.
    void Init() override;

    mg::Ref<mg::GameObject> m_objWaiting;
    mg::Ref<mg::GameObject> m_objRagistration;
};

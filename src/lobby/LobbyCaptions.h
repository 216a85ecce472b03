#pragma once
// The captions of every lobby screen (Caption components in the layouts: menu entries, ribbons, tabs,
// headings), put in the account's language when the lobby starts and again the moment the player
// switches the language, shown or hidden alike. A menu adds captions in its layout and nothing here.
#include "lobby/LobbyMenu.h"

class LobbyCaptions : public LobbyMenu {
public:
    explicit LobbyCaptions(LobbyContext& context) : LobbyMenu(context, "UI Root") {}

    void Init() override { Relabel(); }
    void OnLanguage() override { Relabel(); }

private:
    void Relabel() const;
};

#pragma once
// The garage: the thirty tanks of the catalogue, to look at, buy, assemble, tier up and drive.
#include "platform/engine/Ref.h"

class LobbyBinder;
struct LobbyWorkshop;

namespace mg {
class GameObject;
}

struct LobbyGarageMenu {
    void Bind(LobbyBinder& binder);
    void Hide();
    void Open(LobbyWorkshop& workshop);

    mg::Ref<mg::GameObject> m_menuGarage;
};

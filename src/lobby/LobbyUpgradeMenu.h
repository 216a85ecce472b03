#pragma once
// Parts upgrade: cannon, turret, armor and engine of the driven tank, with the viewer gliding to a
// close-up of the chosen part.
#include "platform/engine/Ref.h"

class LobbyBinder;
struct LobbyWorkshop;

namespace mg {
class GameObject;
}

struct LobbyUpgradeMenu {
    void Bind(LobbyBinder& binder);
    void Hide();
    void Open(LobbyWorkshop& workshop);

    mg::Ref<mg::GameObject> m_menuUpgrade;
};

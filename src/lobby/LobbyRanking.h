#pragma once
// The ranking board and name registration, with the spinner shown while the server is asked.
#include "platform/engine/Ref.h"

class LobbyBinder;

namespace mg {
class GameObject;
}

struct LobbyRanking {
    void Bind(LobbyBinder& binder);
    // The spinner and the registration panel hidden.
    void Hide();

    mg::Ref<mg::GameObject> m_objWaiting;
    mg::Ref<mg::GameObject> m_objRagistration;
};

#pragma once
// The stamina and free-reward clocks: countdowns, the free-charge badges and the notice pulses.
#include "platform/engine/Ref.h"

class LobbyBinder;

namespace mg {
class Label;
}

struct LobbyRecovery {
    void Bind(LobbyBinder& binder);
    // The stamina countdown and the three free-charge badges hidden, as every lobby start has them.
    void HideLabels();

    mg::Ref<mg::Label> m_lbStaminaRecoverTime;
    mg::Ref<mg::Label> m_lbFreeGoldCharge, m_lbFreeCashCharge, m_lbFreeStatminaCharge;
};

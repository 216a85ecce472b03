#pragma once
// The stamina and free-reward clocks on the top bar: countdowns, the free-charge badges and the
// notice pulses.
#include "lobby/LobbyMenu.h"

namespace mg {
class Label;
}

class LobbyRecovery : public LobbyMenu {
public:
    explicit LobbyRecovery(LobbyContext& context) : LobbyMenu(context, "TopBar") {}

    void Bind(LobbyBinder& binder) override;
    // The stamina countdown and the three free-charge badges hidden, as every lobby start has them.
    void Init() override;

    mg::Ref<mg::Label> m_lbStaminaRecoverTime;
    mg::Ref<mg::Label> m_lbFreeGoldCharge, m_lbFreeCashCharge, m_lbFreeStatminaCharge;
};

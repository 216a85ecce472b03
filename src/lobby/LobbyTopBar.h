#pragma once
// The bar across the top of the lobby: the player's name, gold, gems (cash and free cash together)
// and the stamina gauge, refreshed every frame in every menu.
#include "lobby/LobbyMenu.h"

#include <cstdint>
#include <optional>
#include <string>

class Account;

namespace mg {
class Label;
class Slider;
class Sprite;
}  // namespace mg

class LobbyTopBar : public LobbyMenu {
public:
    explicit LobbyTopBar(LobbyContext& context) : LobbyMenu(context, "TopBar") {}

    void Bind(LobbyBinder& binder) override;
    void Update() override;

    void UpdateAccountInfo(const Account& account);

    // "66%" for 2 of 3 (truncated); "0%" when there is no maximum.
    static std::string GetStaminaText(int32_t nStamina, int32_t nMaxStamina);
    // The gauge's fill, 0 to 1.
    static float GetStaminaFill(int32_t nStamina, int32_t nMaxStamina);

    mg::Ref<mg::Label> m_lbName, m_lbGold, m_lbCash, m_lbStamina;
    mg::Ref<mg::Sprite> m_sprStamina;
    mg::Ref<mg::Slider> m_sldExp;  // shown, never driven by the lobby

private:
    bool m_bShown = false;
    std::optional<std::string> m_strShownGold, m_strShownCash, m_strShownFreeCash;
};

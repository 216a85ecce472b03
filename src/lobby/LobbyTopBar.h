#pragma once
// The bar across the top of the lobby: the player's name (a hint to register one while there is none),
// the driven tank's tier on the star with its experience bar, gold, gems (cash and free cash together)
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
    // "1,200 / 1,500"; the bar's fill, 0 to 1 (0 when there is no mark).
    static std::string GetExpText(int32_t nExp, int32_t nMaxExp);
    static float GetExpFill(int32_t nExp, int32_t nMaxExp);

    mg::Ref<mg::Label> m_lbName, m_lbGold, m_lbCash, m_lbStamina;
    mg::Ref<mg::Sprite> m_sprStamina;
    mg::Ref<mg::Slider> m_sldExp;
    mg::Ref<mg::Label> m_lbLevel, m_lbExp;

private:
    void UpdateName(const Account& account);
    void UpdateLevel(const Account& account);

    bool m_bShown = false;
    std::optional<std::string> m_strShownGold, m_strShownCash, m_strShownFreeCash;
};

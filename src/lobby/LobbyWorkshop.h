#pragma once
// What the workshop menus (garage, mercenaries, upgrade, supplies) share: the stat box that compares
// the driven tank with another set of stats, and the info box (description, price, the action button)
// with its per-menu extra panels (the garage's pieces and tier-up, the upgrade's level line). The menus
// show the parts they use when they open (through LobbyContext::Workshop); every menu switch hides
// them all first. The action button acts for the open menu (LobbyMenu::OnAction).
#include "lobby/LobbyMenu.h"

#include <array>
#include <cstdint>
#include <string>

class Player;

class Account;

namespace mg {
class Button;
class Label;
class Slider;
class Sprite;
}  // namespace mg

class LobbyWorkshop : public LobbyMenu {
public:
    enum class INFO_PANEL { e_None, e_Collect, e_Employ, e_Upgrade };
    static constexpr int32_t STAT_COUNT = 5;  // attack, armor, accuracy, move speed, fire speed

    explicit LobbyWorkshop(LobbyContext& context) : LobbyMenu(context, "Workshop") {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    void OnLanguage() override;

    void Hide();
    void Show(bool bStatBox, bool bInfoBox, INFO_PANEL ePanel);

    // Compares the driven tank's stats with these: bars, colours and "cur  >>  new" lines.
    void SetStatBox(int32_t nHP, int32_t nAttack, float fAccuracy, float fMoveSpeed, float fFireSpeed);
    // The same for one tank's own stats.
    void SetStatBox(const Player& player);
    // A pressed row of a tank list: its tank on show with its stats; returns the tank's identifier. A
    // name the catalogue does not know shows slot 0, with slot 0's tank throughout.
    int32_t ShowRowTank(const mg::GameObject& objItem);
    // The action button: the open menu's OnAction.
    void OnPressSelectTankGarage();
    // The parts rule for the shown tank m_nTankSelectID, logged.
    float GetPartsLevelUpAbility(int32_t nTier, int32_t nParts, int32_t nPartsLevel) const;
    // The action button's caption, and whether it takes presses.
    void SetAction(const std::string& strCaption, bool bEnabled);
    // The price icon beside the caption; an empty name hides it.
    void SetPriceIcon(const std::string& strSprite);

    // The driven slot; 0 when the stored one is outside the thirty.
    static int32_t DrivenSlot(const Account& account);
    // Whether the slot is owned; false outside the thirty.
    static bool IsOwned(const Account& account, int32_t nSlot);

    // The tank shown in the info box: its slot and identifier.
    int32_t m_nTankSelectIndex = 0;
    int32_t m_nTankSelectID = 0;

    mg::Ref<mg::GameObject> m_objTankStat;
    mg::Ref<mg::GameObject> m_objTankInfo;
    mg::Ref<mg::GameObject> m_objTankInfoCollect, m_objTankInfoEmploy, m_objTankInfoUpgrade;
    // Stat box: names in widget order, then a pair of bars and a value line per stat. Bar 1 (the
    // lower value, white) draws over bar 2 (the higher, green or red), so the coloured end is the change.
    std::array<mg::Ref<mg::Label>, STAT_COUNT> m_lbStatName;
    mg::Ref<mg::Sprite> m_sprAttackStat1, m_sprAttackStat2, m_sprArmorStat1, m_sprArmorStat2, m_sprAccuracyStat1,
        m_sprAccuracyStat2, m_sprMoveSpeedStat1, m_sprMoveSpeedStat2, m_sprFireSpeedStat1, m_sprFireSpeedStat2;
    mg::Ref<mg::Label> m_lbAttackStat1, m_lbArmorStat1, m_lbAccuracyStat1, m_lbMoveSpeedStat1, m_lbFireSpeedStat1;
    // Info box.
    mg::Ref<mg::Label> m_lbTankInfo;
    mg::Ref<mg::Sprite> m_sprTankPrice;
    mg::Ref<mg::Button> m_btnTankacquireBtn;
    mg::Ref<mg::Label> m_lbTankacquireBtn;
    // The garage's collect panel.
    mg::Ref<mg::Label> m_lbTankCollect, m_lbTankPiece;
    mg::Ref<mg::Slider> m_sldTankPiece;  // display only
    mg::Ref<mg::Button> m_btnTierUp;
    mg::Ref<mg::Label> m_lbTierUp;
    // The upgrade panel.
    mg::Ref<mg::Label> m_lbUpgradeInfoUpgrade, m_lbUpgradeInfoLevel;
    mg::Ref<mg::Sprite> m_sprUpgradePart;  // the chosen part's picture
};

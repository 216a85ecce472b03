#pragma once
// The mercenaries: the four line-up slots of allied tanks, the list of tanks to send (owned ones burn
// fuel, others use hired copies), fuel and refuelling, and the employment panel for hiring copies.
// Works the shared workshop boxes for the tank shown; the line-up's rules are MercenaryLineup's.
#include "lobby/LineupSlots.h"
#include "lobby/LobbyMenu.h"
#include "lobby/MercenaryTankAddList.h"

#include <array>
#include <cstdint>

namespace mg {
class Button;
class Label;
class Slider;
class Sprite;
}  // namespace mg

class LobbyMercenaryMenu : public LobbyMenu {
public:
    explicit LobbyMercenaryMenu(LobbyContext& context)
        : LobbyMenu(context, "m_menuMercenary", LOBBY_STATUS::e_MERCENARY)
    {
    }

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    // The line-up's clean-up and the list.
    void Init() override;
    // On the mercenary list tab.
    void Open() override;
    // A tank picked in the list is replaced by the driven one.
    void Leave() override;
    // Refuels, equips or unequips the shown tank.
    void OnAction() override;
    void OnLanguage() override;

    // Empties line-up slots that can no longer serve (see MercenaryLineup::CleanUp).
    void InitMercenary();
    void OnPressMercenaryButton();
    void OnPressMercenarySubTab(mg::GameObject& Button);
    void OnPressSelectMercenaryList(mg::GameObject& objItem);
    // Info box, employ panel and action caption for tank nID.
    void SetMercenaryInfoBox(int32_t nID);
    // "btn_MercenarySlot1" .. "btn_MercenarySlot4".
    void OnPressUnequipMercenary(mg::GameObject& Button);
    void OnPressRefuelADS();
    void OnPressBuyMercenaryClose();
    // The effect of a granted refuel video, for the reward step: the shown tank's fuel up to half a
    // tank (never down), and the box redrawn.
    void ApplyRefuelReward();
    void OnReward(ADS_REWARD eKind) override;
    // A mercenary box's hires: the info box of the tank shown and the list, shown or not.
    void OnHired() override;
    void SetGarageTankListAll();

    static constexpr int32_t REFUEL_PRICE = 2000;
    static constexpr int32_t REFUEL_VIDEO_FUEL = 50;

    int32_t m_nMercenarySelectIndex = 0;
    int32_t m_nMercenarySelectID = 0;

    mg::Ref<mg::GameObject> m_objMercenaryList, m_objMercenaryBox, m_objTankMercenaryList;
    mg::Ref<mg::GameObject> m_objBuyRandomMercenary;
    mg::Ref<mg::Button> m_ibMercenaryTab, m_ibEmployTab;
    mg::Ref<mg::Label> m_lbMercenaryComment;
    // The employ panel of the workshop's info box.
    mg::Ref<mg::Slider> m_sldMercenaryFuel;  // display only
    mg::Ref<mg::Label> m_lbMercenaryFuel, m_lbMercenaryFuelCount, m_lbMercenaryRefuel;
    mg::Ref<mg::Button> m_ibMercenaryRefuel;
    // The action button's caption (the workshop's m_lbTankacquireBtn).
    mg::Ref<mg::Label> m_lbMercenarySelect;
    // The line-up slots.
    LineupSlots m_MercenarySlots;           // "m_sprMercenaryPic_<k>", "m_lbMercenaryName_<k>", "m_lbMercenaryTier_<k>"
    mg::Ref<mg::Label> m_lbMercenarySquad;  // the line-up's heading
    std::array<mg::Ref<mg::GameObject>, 4> m_objSlotEmpty;  // the mark of a free slot
    MercenaryTankAddList m_MercenaryTankAddList;

private:
    void SetCaptions();
    // Picture, name and tier of every line-up slot from the account.
    void ShowSlots();
    // The info box and the list again, after a change of the shown tank.
    void Refresh();
    void Finish();
};

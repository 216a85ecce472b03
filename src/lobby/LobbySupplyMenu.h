#pragma once
// Supplies: consumable items to buy (one, with gold, when none is held) and equip for the next battle,
// and the piece boxes.
#include "lobby/ConsumeItemAddList.h"
#include "lobby/LobbyMenu.h"

#include <cstdint>

namespace mg {
class Button;
class Label;
class Sprite;
}  // namespace mg

class LobbySupplyMenu : public LobbyMenu {
public:
    explicit LobbySupplyMenu(LobbyContext& context) : LobbyMenu(context, "m_menuSupply", LOBBY_STATUS::e_SUPPLY) {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    // Takes the list's entries.
    void Init() override;
    // On the item tab, with the equip panel.
    void Open() override;
    // Buys or equips the shown item.
    void OnAction() override;
    void OnLanguage() override;

    void OnPressSupplyButton();
    void OnPressConsumeItemSubTab(mg::GameObject& Button);
    void OnPressSelectItemList(mg::GameObject& objItem);
    // Info box, equip panel and action button for m_nConsumeItemIndex.
    void SetConsumeInfoBox();
    // The extraction control has nothing to do yet; it stays hidden.
    void OnPressItemExtraction();

    int32_t m_nConsumeItemIndex = 0;
    mg::Ref<mg::GameObject> m_objConsumeItem;  // the entry last pressed
    mg::Ref<mg::GameObject> m_objConsumeItemList;
    mg::Ref<mg::GameObject> m_objConsumeItemEquip;
    mg::Ref<mg::GameObject> m_objConsumeItemTab, m_objConsumePiecesTab;
    mg::Ref<mg::Button> m_ibConsumeItemTab, m_ibCousumePiecesTab;
    mg::Ref<mg::Label> m_lbConsumeItemCount, m_lbConsumeItemEquiped, m_lbRandomPiecesComment;
    mg::Ref<mg::Sprite> m_sprConsumeItemPic;  // the shown item's picture on the equip panel
    mg::Ref<mg::GameObject> m_objItemExtraction;
    ConsumeItemAddList m_ConsumeItemAddList;

private:
    void SetCaptions();
};

/*
 * Lets the player pick a consumable, buy one when none is held, and equip or unequip it. The whole
 * menu turns on m_nConsumeItemIndex: a list press sets it, SetConsumeInfoBox shows that item, and
 * OnAction works on it. The info text, price icon and action button belong to the shared workshop,
 * so they may be written only while this menu is open. On entry the controller calls Open() first,
 * then OnPressSupplyButton fills the list and selects item 0.
 */
#include "lobby/LobbySupplyMenu.h"

#include "core/Account.h"
#include "core/DataManager.h"
#include "core/SpriteNames.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyPurchase.h"
#include "lobby/LobbyTabs.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/LobbyWorkshop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <string>

using lobby::SetEnabled;
using lobby::SetShown;
using lobby::SetText;

namespace {

using S = LobbySupplyMenu;

// The last two are bases to which the item index is added: item 4 has its name in row 3105 and its
// description in row 3205. The ranges are 100 rows apart, so indexes from 100 up would run from
// names into descriptions.
struct Text {
    static constexpr int32_t NOT_EQUIPPED = 1301;
    static constexpr int32_t EQUIP = 1309;
    static constexpr int32_t UNEQUIP = 1310;
    static constexpr int32_t EQUIPPED = 1311;
    static constexpr int32_t PIECES_COMMENT = 1503;
    static constexpr int32_t ITEM_NAME = 3101;  // + item
    static constexpr int32_t ITEM_INFO = 3201;  // + item
};

constexpr const char* kGold = "ui_coin_gold";

// Maps members to layout object names. The two tab buttons appear again by name in kRoutes and in
// OnPressConsumeItemSubTab, so a rename has to reach all three places.
const LobbyField<S> kFields[] = {
    {&S::m_objConsumeItemEquip, "m_objConsumeItemEquip"},
    {&S::m_objConsumeItemTab, "m_objConsumeItemTab"},
    {&S::m_objConsumePiecesTab, "m_objConsumePiecesTab"},
    {&S::m_objConsumeItemList, "m_objConsumeItemList"},
    {&S::m_ibConsumeItemTab, "ib_ConsumeItem"},
    {&S::m_ibCousumePiecesTab, "ib_PieceBox"},
    {&S::m_lbConsumeItemCount, "m_lbConsumeItemCount"},
    {&S::m_lbConsumeItemEquiped, "m_lbConsumeItemEquiped"},
    {&S::m_lbRandomPiecesComment, "m_lbRandomPiecesComment"},
    {&S::m_sprConsumeItemPic, "spr_ConsumeItemPic"},
    {&S::m_objItemExtraction, "btn_ItemExtraction"},
};

// The order matters, as callers pass literal indexes: 0 for items and 1 for pieces.
const LobbyTab<S> kTabs[] = {
    {&S::m_objConsumeItemTab, &S::m_ibConsumeItemTab},
    {&S::m_objConsumePiecesTab, &S::m_ibCousumePiecesTab},
};

constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&S::OnPressSupplyButton>("btn_SupplyButton", "m_menuTop"),
    LobbyPress<&S::OnPressConsumeItemSubTab>("ib_ConsumeItem"),
    LobbyPress<&S::OnPressConsumeItemSubTab>("ib_PieceBox"),
    LobbyPress<&S::OnPressItemExtraction>("btn_ItemExtraction"),
};

// An item is for sale while it has room and a price that takes gold rather than gives it.
bool ForSale(const ItemInventory& items, int32_t i) { return items.GetMaxCount(i) > 0 && items.GetPrice(i) >= 0; }

}  // namespace

void LobbySupplyMenu::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }

std::span<const LobbyRoute> LobbySupplyMenu::Routes() const { return kRoutes; }

void LobbySupplyMenu::Init()
{
    // No player should meet a button that does nothing.
    SetShown(m_objItemExtraction, false);
    // The list is given the object above this menu's root as its UI root. If the list, the root or
    // that parent is missing, the list is not started. The callback holds this menu, which owns
    // the list.
    if (m_objConsumeItemList && RootObject())
        if (mg::Transform* uiRoot = RootObject()->GetTransform().Parent())
            m_ConsumeItemAddList.Start(*m_objConsumeItemList, uiRoot->Owner(),
                                       [this](mg::GameObject& objItem) { OnPressSelectItemList(objItem); });
}

void LobbySupplyMenu::Open()
{
    // The controller hides the workshop just before calling Open(), so it has to be shown again on
    // each entry.
    Context().Workshop().Show(false, true, LobbyWorkshop::INFO_PANEL::e_None);
    // The pieces tab hides this panel, and it would stay hidden if the player had last left the
    // menu from there.
    SetShown(m_objConsumeItemEquip, true);
    OpenLobbyTab(*this, kTabs, 0);
    SetCaptions();
}

void LobbySupplyMenu::SetCaptions() { SetText(m_lbRandomPiecesComment, GetLobbyText(Text::PIECES_COMMENT)); }

void LobbySupplyMenu::OnLanguage()
{
    SetCaptions();
    // The caption is the menu's own and can change at any time. What follows writes to the
    // workshop, where it would overwrite the text and action of another open menu.
    if (Context().GetLobbyStatus() != LOBBY_STATUS::e_SUPPLY)
        return;
    m_ConsumeItemAddList.SetItemListAll(Context().GetAccount());
    SetConsumeInfoBox();
}

// Pressing the button again while supplies is open keeps the current selection. On a fresh entry
// the index goes back to 0 before the info box is drawn, since the box reads it.
void LobbySupplyMenu::OnPressSupplyButton()
{
    if (!EnterMenu())
        return;
    m_ConsumeItemAddList.SetItemListAll(Context().GetAccount());
    m_nConsumeItemIndex = 0;
    SetConsumeInfoBox();
}

void LobbySupplyMenu::OnPressConsumeItemSubTab(mg::GameObject& Button)
{
    // Both buttons are enabled before the tab is chosen, so neither keeps a disabled state from
    // the previous choice.
    SetEnabled(m_ibConsumeItemTab, true);
    SetEnabled(m_ibCousumePiecesTab, true);
    SetCaptions();
    LobbyWorkshop& w = Context().Workshop();
    if (Button.Name() == "ib_ConsumeItem") {
        OpenLobbyTab(*this, kTabs, 0);
        SetShown(w.m_objTankInfo, true);
        SetShown(m_objConsumeItemEquip, true);
    } else if (Button.Name() == "ib_PieceBox") {
        OpenLobbyTab(*this, kTabs, 1);
        // The pieces tab has no selected item to describe, so the workshop's info and the equip
        // panel are hidden; the item tab brings both back.
        SetShown(w.m_objTankInfo, false);
        SetShown(m_objConsumeItemEquip, false);
    }
    Context().PlayClip(&LobbySounds::m_acUI_Tab);
}

void LobbySupplyMenu::OnPressSelectItemList(mg::GameObject& objItem)
{
    m_objConsumeItem = &objItem;
    // The index has to be stored before SetConsumeInfoBox, which takes no argument and reads it
    // from the member. OnAction later uses the same value.
    m_nConsumeItemIndex = m_ConsumeItemAddList.GetItemListIndex(objItem);
    SetConsumeInfoBox();
    Context().PlayClip(&LobbySounds::m_acUI_Consume);
}

// Redraws everything that depends on the selected item from the account's current state. It
// changes no item data, so it can be called after any change of selection, count, equipment or
// language.
void LobbySupplyMenu::SetConsumeInfoBox()
{
    LobbyWorkshop& w = Context().Workshop();
    const Account& account = Context().GetAccount();
    const ItemInventory& items = account.GetItemInventory();
    const int32_t i = m_nConsumeItemIndex;
    const int32_t nCount = items.GetCount(i);
    const bool bEquipped = items.IsEquiped(i);
    // Held over maximum: two of at most five reads "2/5".
    SetText(m_lbConsumeItemCount, std::to_string(nCount) + "/" + std::to_string(items.GetMaxCount(i)));
    SetText(m_lbConsumeItemEquiped, GetLobbyText(bEquipped ? Text::EQUIPPED : Text::NOT_EQUIPPED));
    // Green marks an equipped item, pale blue one that is not.
    if (m_lbConsumeItemEquiped)
        m_lbConsumeItemEquiped->SetColor(bEquipped ? glm::vec4(0.55f, 0.95f, 0.45f, 1.0f)
                                                   : glm::vec4(0.78f, 0.84f, 0.95f, 1.0f));
    // An index outside the sprite table leaves the previous picture in place rather than reading
    // past the end.
    if (m_sprConsumeItemPic && i >= 0 && i < static_cast<int32_t>(mg::sprite::Items.size()))
        m_sprConsumeItemPic->SetSpriteName(std::string(mg::sprite::Items[static_cast<size_t>(i)]));
    m_ConsumeItemAddList.SetShownItem(i);
    SetText(w.m_lbTankInfo, GetLobbyText(Text::ITEM_NAME + i) + "\n\n" + GetLobbyText(Text::ITEM_INFO + i));
    // With none held the button offers a purchase and shows the price. It is enabled only if the
    // item is for sale and the gold covers it: at a price of 500, 499 gold leaves it disabled.
    if (nCount <= 0) {
        w.SetPriceIcon(kGold);
        w.SetAction(DataManager::GetThousandCommaText(items.GetPrice(i)),
                    ForSale(items, i) && account.GetGold() >= items.GetPrice(i));
    } else {
        w.SetPriceIcon(std::string());
        // The caption names what the press will do, not the present state, so an equipped item
        // offers to unequip.
        w.SetAction(GetLobbyText(bEquipped ? Text::UNEQUIP : Text::EQUIP), true);
    }
}

// Reached from the shared action button through the controller. With none held, a press buys one
// and sets no equip flag; with at least one held, a press switches the flag. An item therefore
// goes from buying to equipping in separate presses.
void LobbySupplyMenu::OnAction()
{
    ItemInventory& items = Context().GetAccount().GetItemInventory();
    const int32_t i = m_nConsumeItemIndex;
    // In the purchase test ForSale must come before CalcBuyItem, because the && chain then stops
    // before any payment for an item that cannot be sold.
    if (items.GetCount(i) < 1) {
        // Gold goes only for an item that can be had.
        if (ForSale(items, i) && CalcBuyItem(Context(), items.GetPrice(i), false) &&
            items.GetCount(i) < items.GetMaxCount(i))
            items.AddCount(i, 1);
    } else {
        items.SetEquiped(i, !items.IsEquiped(i));
    }
    // Runs after both branches, and after a refused purchase too, so the box and list match the
    // account before it is saved.
    SetConsumeInfoBox();
    m_ConsumeItemAddList.SetItemListAll(Context().GetAccount());
    Context().PlayClip(&LobbySounds::m_acUI_SubBtn);
    Context().GetData().SaveAccount();
}

void LobbySupplyMenu::OnPressItemExtraction() {}

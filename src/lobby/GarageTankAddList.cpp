/*
 * Builds one row per catalogue tank and keeps the rows up to date with the account. Start calls
 * AddItem for each tank, which makes the row, fills in what stays fixed (name, picture, press
 * handler) and leaves the rest to ShowRow; SetGarageTankListAll later runs ShowRow again over the
 * same rows. Row i stands for player slot i and for the catalogue's tank i. A derived list differs
 * through RowTemplate, StatusCaption and IsOpen.
 */
#include "lobby/GarageTankAddList.h"

#include "core/Account.h"
#include "core/TankData.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/LobbyWorkshop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"

#include <string>

namespace {

constexpr int32_t kDriving = 1404;
constexpr const char* kRowSprite = "ui_list_item";
constexpr const char* kShownRowSprite = "ui_list_item_selected";

void SetLabel(mg::GameObject& row, std::string_view name, const std::string& text)
{
    if (mg::Label* label = lobby::RowPart<mg::Label>(row, name))
        label->SetText(text);
}

}  // namespace

// The row is matched by the text on it, not by its position: the name gives a catalogue ID, and
// the first player slot with that ID wins. Changing what "lb_Name" shows therefore changes this
// lookup too.
int32_t GarageTankAddList::GetRowSlot(const mg::GameObject& objItem, const Account& account, const TankData& tanks)
{
    const mg::Label* name = lobby::RowPart<mg::Label>(objItem, "lb_Name");
    const int32_t nID = tanks.GetID(name ? name->Text() : std::string());
    for (int32_t i = 0; i < PlayerTank::MAX_TANK; ++i)
        if (account.GetPlayer(i).GetID() == nID)
            return i;
    return 0;
}

std::string GarageTankAddList::StatusCaption(const Account& account, int32_t nSlot) const
{
    return nSlot == LobbyWorkshop::DrivenSlot(account) ? GetLobbyText(kDriving) : std::string();
}

bool GarageTankAddList::IsOpen(const Account& account, int32_t nSlot) const
{
    return LobbyWorkshop::IsOwned(account, nSlot);
}

void GarageTankAddList::ShowRow(mg::GameObject& row, const Account& account, int32_t nSlot, int32_t nShownSlot) const
{
    SetLabel(row, "lb_Tier", "Tier." + std::to_string(account.GetPlayer(nSlot).GetLevel()));
    SetLabel(row, "lb_Status", StatusCaption(account, nSlot));
    if (IsOpen(account, nSlot))
        if (mg::Transform* lock = row.GetTransform().Find("spr_Lock"))
            lock->Owner().SetActive(false);
    if (mg::Sprite* back = row.GetComponent<mg::Sprite>())
        back->SetSpriteName(nSlot == nShownSlot ? kShownRowSprite : kRowSprite);
}

void GarageTankAddList::Start(mg::GameObject& objList, const Account& account, const TankData& tanks, Handler onPress)
{
    m_objList = &objList;
    // AddItem appends at m_nItemCount, so a second Start needs RemoveAllInventoryList first; the
    // array has room for MAX_TANK rows.
    for (int32_t i = 0; i < tanks.GetTankCount() && i < PlayerTank::MAX_TANK; ++i)
        AddItem(account, tanks, onPress);
    if (mg::Grid* grid = objList.GetComponent<mg::Grid>())
        grid->Reposition();
    if (mg::Transform* parent = objList.GetTransform().Parent())
        if (mg::ScrollView* scroll = parent->Owner().GetComponent<mg::ScrollView>())
            scroll->ResetToStart();
}

void GarageTankAddList::AddItem(const Account& account, const TankData& tanks, const Handler& onPress)
{
    const int32_t i = m_nItemCount;
    mg::GameObject* row =
        m_objList ? m_objList->GetScene().Instantiate(RowTemplate(), &m_objList->GetTransform()) : nullptr;
    // The count is not raised on a failure, so the next call tries the same slot again and the
    // rows stay without gaps.
    if (!row) {
        mg::LogError("lobby: cannot make tank list row ", i, " from \"", RowTemplate(), "\"");
        return;
    }
    row->SetName("m_objGarageList_" + std::to_string(i));
    const int32_t nID = tanks.GetID(i);
    SetLabel(*row, "lb_Name", tanks.GetName(nID).value_or(std::string()));
    if (mg::Sprite* pic = lobby::RowPart<mg::Sprite>(*row, "spr_Pic"))
        pic->SetSpriteName(tanks.GetPicture(nID).value_or(std::string()));
    // Shown before ShowRow, which can only hide it: whatever state the template has, the new row
    // ends up locked unless IsOpen holds.
    if (mg::Transform* lock = row->GetTransform().Find("spr_Lock"))
        lock->Owner().SetActive(true);
    // -1 matches no slot, so a new row starts unmarked.
    ShowRow(*row, account, i, -1);
    if (mg::Button* button = row->GetComponent<mg::Button>())
        button->AddOnClick([onPress](mg::GameObject& pressed) { onPress(pressed); });
    m_objGarageList[static_cast<size_t>(i)] = row;
    ++m_nItemCount;
}

void GarageTankAddList::SetGarageTankListAll(const Account& account, int32_t nShownSlot)
{
    for (int32_t i = 0; i < m_nItemCount; ++i)
        if (mg::GameObject* row = m_objGarageList[static_cast<size_t>(i)].Get())
            ShowRow(*row, account, i, nShownSlot);
}

void GarageTankAddList::RemoveAllInventoryList()
{
    for (auto& row : m_objGarageList) {
        if (mg::GameObject* o = row.Get())
            o->GetScene().Destroy(*o);
        row.Reset();
    }
    // With the count at 0 a later refresh touches no row, and a new Start fills from slot 0.
    m_nItemCount = 0;
}

int32_t GarageTankAddList::GetInventoryCount() const
{
    // Counts the grid's children, not m_nItemCount, so a child made elsewhere is counted too.
    return m_objList ? static_cast<int32_t>(m_objList->GetTransform().ChildCount()) : 0;
}

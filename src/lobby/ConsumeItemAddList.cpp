/*
 * Fills and reads a list whose entries the scene has already made: an entry's position under the
 * grid is also its item number, so the children's order must match the inventory's. Start stores
 * the grid and hooks up the presses; SetItemListAll then writes the texts through SetItem, down to
 * SetLabel. The count is read from the grid each time, so it is 0 before Start and after
 * RemoveAllItemList.
 */
#include "lobby/ConsumeItemAddList.h"

#include "core/Account.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"

namespace {

constexpr int32_t kItemName = 3101;  // + item
constexpr int32_t kEquipped = 1311;

}  // namespace

void ConsumeItemAddList::Start(mg::GameObject& objList, mg::GameObject& objUIRoot, Handler onPress)
{
    m_objList = &objList;
    m_objUIRoot = &objUIRoot;
    for (int32_t i = 0; i < GetItemCount(); ++i)
        if (mg::Button* button = Entry(i)->GetComponent<mg::Button>())
            button->AddOnClick([onPress](mg::GameObject& pressed) { onPress(pressed); });
    if (mg::Grid* grid = objList.GetComponent<mg::Grid>())
        grid->Reposition();
    // The scroll view is looked for on the grid's direct parent only; without one there, the list
    // is not scrolled.
    if (mg::Transform* parent = objList.GetTransform().Parent())
        if (mg::ScrollView* scroll = parent->Owner().GetComponent<mg::ScrollView>())
            scroll->ResetToStart();
}

void ConsumeItemAddList::SetItemListAll(const Account& account)
{
    const ItemInventory& items = account.GetItemInventory();
    // Both limits are needed, as the grid's entries and the inventory's items are counted apart.
    // Item 2 with 3 held of at most 5 takes text 3103 and shows "3/5"; an item not equipped gets
    // an empty mark, which clears an earlier one.
    for (int32_t i = 0; i < GetItemCount() && i < ItemInventory::SIZE; ++i)
        SetItem(i, GetLobbyText(kItemName + i),
                std::to_string(items.GetCount(i)) + "/" + std::to_string(items.GetMaxCount(i)),
                items.IsEquiped(i) ? GetLobbyText(kEquipped) : std::string());
}

int32_t ConsumeItemAddList::GetItemListIndex(const mg::GameObject& obj) const
{
    for (int32_t i = 0; i < GetItemCount(); ++i)
        if (Entry(i) == &obj)
            return i;
    // This is also the first entry's index, so a caller cannot tell a foreign object from entry 0.
    return 0;
}

void ConsumeItemAddList::SetItemName(int32_t nIndex, const std::string& strName)
{
    SetLabel(nIndex, "lb_Name", strName);
}

void ConsumeItemAddList::SetItemCount(int32_t nIndex, const std::string& strCount)
{
    SetLabel(nIndex, "lb_Count", strCount);
}

void ConsumeItemAddList::SetItemEquiped(int32_t nIndex, const std::string& strEquiped)
{
    SetLabel(nIndex, "lb_Equiped", strEquiped);
}

void ConsumeItemAddList::SetItem(int32_t nIndex, const std::string& strName, const std::string& strCount,
                                 const std::string& strEquiped)
{
    SetItemName(nIndex, strName);
    SetItemCount(nIndex, strCount);
    SetItemEquiped(nIndex, strEquiped);
}

void ConsumeItemAddList::SetShownItem(int32_t nIndex)
{
    // Every entry is gone through, so the earlier mark goes without being remembered; an index
    // outside the list, such as -1, leaves none marked.
    for (int32_t i = 0; i < GetItemCount(); ++i)
        if (mg::Sprite* back = Entry(i)->GetComponent<mg::Sprite>())
            back->SetSpriteName(i == nIndex ? "ui_list_item_selected" : "ui_list_item");
}

void ConsumeItemAddList::RemoveAllItemList()
{
    if (!m_objList)
        return;
    // Detached at once, so the count reads 0 before the end of the frame frees them.
    std::vector<mg::GameObject*> entries;
    // Collected before detaching, because Entry looks through the grid's children and would find
    // none afterwards.
    for (int32_t i = 0; i < GetItemCount(); ++i)
        entries.push_back(Entry(i));
    m_objList->GetTransform().DetachChildren();
    for (mg::GameObject* entry : entries)
        entry->GetScene().Destroy(*entry);
}

int32_t ConsumeItemAddList::GetItemCount() const
{
    return m_objList ? static_cast<int32_t>(m_objList->GetTransform().ChildCount()) : 0;
}

mg::GameObject* ConsumeItemAddList::Entry(int32_t nIndex) const
{
    mg::Transform* child = m_objList ? m_objList->GetTransform().Child(nIndex) : nullptr;
    return child ? &child->Owner() : nullptr;
}

void ConsumeItemAddList::SetLabel(int32_t nIndex, const char* strPart, const std::string& strText)
{
    if (mg::GameObject* entry = Entry(nIndex))
        if (mg::Label* label = lobby::RowPart<mg::Label>(*entry, strPart))
            label->SetText(strText);
}

#pragma once
// The supply menu's list of consumables: the entries are the grid's children, made by the scene, entry
// i showing item i. An entry is a button with the labels "lb_Count" (held "/" maximum), "lb_Name" and
// "lb_Equiped", and the picture "spr_Pic".
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>

class Account;

namespace mg {
class GameObject;
}

class ConsumeItemAddList {
public:
    using Handler = std::function<void(mg::GameObject& objItem)>;

    // Takes the grid objList: a press on an entry calls onPress with it. Lays the grid out and scrolls
    // to the first entry.
    void Start(mg::GameObject& objList, mg::GameObject& objUIRoot, Handler onPress);
    // Count, name and equipped mark of every entry from the account's inventory.
    void SetItemListAll(const Account& account);
    // The entry's position among the grid's children; 0 for an object that is not one of them.
    int32_t GetItemListIndex(const mg::GameObject& obj) const;

    void SetItemName(int32_t nIndex, const std::string& strName);
    void SetItemCount(int32_t nIndex, const std::string& strCount);
    void SetItemEquiped(int32_t nIndex, const std::string& strEquiped);
    void SetItem(int32_t nIndex, const std::string& strName, const std::string& strCount,
                 const std::string& strEquiped);
    // Marks the entry of the item shown in the info box.
    void SetShownItem(int32_t nIndex);
    // Destroys the entries.
    void RemoveAllItemList();
    // Entries under the grid now.
    int32_t GetItemCount() const;

    mg::Ref<mg::GameObject> m_objUIRoot;

private:
    mg::GameObject* Entry(int32_t nIndex) const;
    void SetLabel(int32_t nIndex, const char* strPart, const std::string& strText);

    mg::Ref<mg::GameObject> m_objList;
};

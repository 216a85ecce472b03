#pragma once
// The garage's list of the thirty tanks: one row per catalogue tank, in slot order, made from
// "UI/Lobby/SelectGarageTank" under the grid object m_objTankGarageList. A row is a button whose
// children are, in order, "lb_Tier", "lb_Name", "lb_Status", "spr_Pic" and "spr_Lock". The lobby's
// start builds the rows (a hidden menu's components would only start when first shown); afterwards
// they are refreshed, never rebuilt, and a lock once gone never comes back. Another tank list (the
// mercenaries') is this one with its own row template, status caption and lock.
#include "core/Constants.h"
#include "platform/engine/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class Account;
class TankData;

namespace mg {
class GameObject;
}

class GarageTankAddList {
public:
    inline static constexpr const char* ROW_TEMPLATE = "UI/Lobby/SelectGarageTank";
    using Handler = std::function<void(mg::GameObject& objItem)>;

    virtual ~GarageTankAddList() = default;
    // The slot a row shows, by the name on it: the first slot of that catalogue tank, 0 for a name
    // the catalogue does not know.
    static int32_t GetRowSlot(const mg::GameObject& objItem, const Account& account, const TankData& tanks);

    // Makes a row per catalogue tank under objList; a press on a row calls onPress with the row.
    // Then lays the grid out and scrolls to the first row.
    void Start(mg::GameObject& objList, const Account& account, const TankData& tanks, Handler onPress);
    // Tier, lock and the "driving" caption of every row; nShownSlot's row is marked as the one shown.
    void SetGarageTankListAll(const Account& account, int32_t nShownSlot);
    // Destroys the rows.
    void RemoveAllInventoryList();
    // Rows under the list now.
    int32_t GetInventoryCount() const;

    mg::Ref<mg::GameObject> m_objList;
    std::array<mg::Ref<mg::GameObject>, PlayerTank::MAX_TANK> m_objGarageList;
    int32_t m_nItemCount = 0;

protected:
    virtual const char* RowTemplate() const { return ROW_TEMPLATE; }
    // The row's status caption: "driving" on the driven tank's.
    virtual std::string StatusCaption(const Account& account, int32_t nSlot) const;
    // Whether the row's lock goes: the tank is owned.
    virtual bool IsOpen(const Account& account, int32_t nSlot) const;

private:
    void AddItem(const Account& account, const TankData& tanks, const Handler& onPress);
    void ShowRow(mg::GameObject& row, const Account& account, int32_t nSlot, int32_t nShownSlot) const;
};

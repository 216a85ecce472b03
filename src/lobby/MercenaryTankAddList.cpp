/*
 * Decides the status caption and the lock of each tank in the mercenaries' list, from ownership,
 * hire counts and the line-up.
 */
#include "lobby/MercenaryTankAddList.h"

#include "core/Account.h"
#include "core/MercenaryLineup.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWorkshop.h"

namespace {

constexpr int32_t kDriving = 1511;
constexpr int32_t kInSquad = 1512;

}  // namespace

// Being driven wins over being in the line-up. The line-up caption also needs IsOpen, so a slot
// neither owned nor hired gets an empty caption.
std::string MercenaryTankAddList::StatusCaption(const Account& account, int32_t nSlot) const
{
    const bool bOwned = LobbyWorkshop::IsOwned(account, nSlot);
    if (bOwned && nSlot == LobbyWorkshop::DrivenSlot(account))
        return GetLobbyText(kDriving);
    if (IsOpen(account, nSlot) && MercenaryLineup::SlotOf(account, nSlot) >= 0)
        return GetLobbyText(kInSquad);
    return std::string();
}

bool MercenaryTankAddList::IsOpen(const Account& account, int32_t nSlot) const
{
    if (LobbyWorkshop::IsOwned(account, nSlot))
        return true;
    const ItemMercenary* merc = account.GetItemMercenary();
    return merc && merc->GetCount(nSlot) >= 1;
}

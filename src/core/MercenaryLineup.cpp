/*
 * Keeps an account's mercenary slots, the count of filled slots and the line-up flags in step.
 * Join and ClearSlot write a slot through Store and then call Recount, which derives the count and
 * flags afresh from the slot identifiers; Leave goes through ClearSlot. CleanUp rewrites the slots
 * front to back, asking SlotOf and CanServe about each, and recounts once at the end.
 */
#include "core/MercenaryLineup.h"

#include "core/Account.h"

#include <array>

namespace {

bool IsTank(int32_t nIndex) { return nIndex >= 0 && nIndex < PlayerTank::MAX_TANK; }

size_t At(int32_t n) { return static_cast<size_t>(n); }

void Store(Account& account, int32_t nSlot, int32_t nIndex)
{
    // A negative index frees the slot; index 4 is stored as identifier 1005 with index 4.
    const bool bFree = nIndex < 0;
    account.m_nMercenarySlot[At(nSlot)] = bFree ? 0 : MercenaryLineup::FIRST_ID + nIndex;
    account.m_nMercenarySlotIndex[At(nSlot)] = bFree ? 0 : nIndex;
}

}  // namespace

bool MercenaryLineup::CanServe(const Account& account, int32_t nIndex)
{
    const ItemMercenary* merc = account.GetItemMercenary();
    if (!merc || !IsTank(nIndex))
        return false;
    if (account.m_bOpenTank[At(nIndex)])
        return merc->GetFuel(nIndex) >= MIN_FUEL;
    return merc->GetCount(nIndex) >= 1;
}

int32_t MercenaryLineup::SlotOf(const Account& account, int32_t nIndex)
{
    if (!IsTank(nIndex))
        return -1;
    for (int32_t s = 0; s < SLOTS; ++s)
        if (account.m_nMercenarySlot[At(s)] == FIRST_ID + nIndex)
            return s;
    return -1;
}

int32_t MercenaryLineup::FreeSlot(const Account& account)
{
    for (int32_t s = 0; s < SLOTS; ++s)
        if (account.m_nMercenarySlot[At(s)] == 0)
            return s;
    return -1;
}

int32_t MercenaryLineup::Join(Account& account, int32_t nIndex)
{
    if (!IsTank(nIndex) || SlotOf(account, nIndex) >= 0)
        return -1;
    const int32_t nSlot = FreeSlot(account);
    if (nSlot >= 0)
        Store(account, nSlot, nIndex);
    Recount(account);
    return nSlot;
}

int32_t MercenaryLineup::ClearSlot(Account& account, int32_t nSlot)
{
    if (nSlot < 0 || nSlot >= SLOTS || account.m_nMercenarySlot[At(nSlot)] == 0)
        return -1;
    // Read before Store wipes the slot, and taken from the identifier rather than the index array.
    const int32_t nIndex = account.m_nMercenarySlot[At(nSlot)] - FIRST_ID;
    Store(account, nSlot, -1);
    Recount(account);
    return nIndex;
}

bool MercenaryLineup::Leave(Account& account, int32_t nIndex)
{
    // A tank that is not lined up gives slot -1, which ClearSlot refuses, so no separate test is
    // needed.
    return ClearSlot(account, SlotOf(account, nIndex)) >= 0;
}

void MercenaryLineup::Recount(Account& account)
{
    int32_t nCount = 0;
    std::array<bool, PlayerTank::MAX_TANK> bInSlot{};
    for (int32_t s = 0; s < SLOTS; ++s) {
        // A free slot gives 0 - 1001 = -1001 here, so the index must pass IsTank before it is used
        // on bInSlot.
        const int32_t nIndex = account.m_nMercenarySlot[At(s)] - FIRST_ID;
        if (account.m_nMercenarySlot[At(s)] != 0 && IsTank(nIndex)) {
            ++nCount;
            bInSlot[At(nIndex)] = true;
        }
    }
    account.m_nMercenarySelectCount = nCount;
    if (ItemMercenary* merc = account.GetItemMercenary())
        for (int32_t i = 0; i < PlayerTank::MAX_TANK; ++i)
            merc->SetEquiped(i, bInSlot[At(i)]);
}

void MercenaryLineup::CleanUp(Account& account, int32_t nDrivenSlot)
{
    for (int32_t s = 0; s < SLOTS; ++s) {
        const int32_t nIndex = account.m_nMercenarySlot[At(s)] - FIRST_ID;
        // An earlier slot already holding the tank makes this one a stray copy.
        const bool bKeep =
            IsTank(nIndex) && SlotOf(account, nIndex) == s && nIndex != nDrivenSlot && CanServe(account, nIndex);
        // A kept slot is stored again too, which resets its index from its identifier.
        Store(account, s, bKeep ? nIndex : -1);
    }
    Recount(account);
}

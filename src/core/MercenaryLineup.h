#pragma once
// The mercenaries' line-up: four slots in the account, each holding a tank's identifier (1001 + i) and
// index (i), both 0 when free. A slot is told free by its identifier, never its index: index 0 is also
// tank 1001's. After every change the count is the number of filled slots and a tank's line-up flag is
// set exactly while a slot holds it.
#include "core/Constants.h"
#include "core/ItemMercenary.h"

#include <cstdint>

class Account;

struct MercenaryLineup {
    static constexpr int32_t SLOTS = PlayerTank::MAX_MERCENARY_SELECT;
    // An owned tank serves while it has a battle's fuel.
    static constexpr int32_t MIN_FUEL = ItemMercenary::FUEL_PER_BATTLE;
    static constexpr int32_t FIRST_ID = ItemMercenary::FIRST_ID;

    // Whether tank nIndex could go to battle: owned with at least a battle's fuel, or not owned with a
    // hired copy. False outside the thirty and for an account without a mercenary inventory.
    static bool CanServe(const Account& account, int32_t nIndex);
    // The slot holding tank nIndex; -1 when none does.
    static int32_t SlotOf(const Account& account, int32_t nIndex);
    // The first free slot; -1 when the line-up is full.
    static int32_t FreeSlot(const Account& account);
    // Puts tank nIndex in the first free slot and returns it; -1 (nothing changed) when the tank is in
    // already, the line-up is full or the index is outside the thirty.
    static int32_t Join(Account& account, int32_t nIndex);
    // Empties slot nSlot and returns the index it held; -1 when it was free or no slot.
    static int32_t ClearSlot(Account& account, int32_t nSlot);
    // Takes tank nIndex out of the line-up; false when it was not in.
    static bool Leave(Account& account, int32_t nIndex);
    // The count and the flags from the slots.
    static void Recount(Account& account);
    // The lobby start's clean-up of a loaded line-up: the identifier decides (one outside the thirty, or
    // already in an earlier slot, empties its slot; the index becomes identifier - 1001), then every
    // tank that cannot serve and the driven one leave; count and flags follow.
    static void CleanUp(Account& account, int32_t nDrivenSlot);
};

// The line-up's slots told apart by identifier: tank 1001 (index 0) in any slot position is never
// taken for a free slot, and count and flags always follow the slots.
#include "core/Account.h"
#include "core/MercenaryLineup.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Slots = std::array<int32_t, 4>;

// Tanks 0..4 owned with full fuel, 5..9 hired once; the slots hold these identifiers (indices follow).
Account WithSlots(const Slots& ids)
{
    Account a;
    for (int32_t i = 0; i < 5; ++i)
        a.m_bOpenTank[static_cast<size_t>(i)] = true;
    for (int32_t i = 5; i < 10; ++i)
        a.GetItemMercenary()->SetCount(i, 1);
    a.m_nMercenarySlot = ids;
    for (size_t s = 0; s < 4; ++s)
        a.m_nMercenarySlotIndex[s] = ids[s] == 0 ? 0 : ids[s] - 1001;
    MercenaryLineup::Recount(a);
    return a;
}

// Every flag set exactly for the tanks in a slot, and the count the filled slots.
void ExpectConsistent(const Account& a)
{
    int32_t nFilled = 0;
    for (size_t s = 0; s < 4; ++s) {
        if (a.m_nMercenarySlot[s] != 0)
            ++nFilled;
        EXPECT_EQ(a.m_nMercenarySlotIndex[s], a.m_nMercenarySlot[s] == 0 ? 0 : a.m_nMercenarySlot[s] - 1001) << s;
    }
    EXPECT_EQ(a.m_nMercenarySelectCount, nFilled);
    for (int32_t i = 0; i < 30; ++i)
        EXPECT_EQ(a.GetItemMercenary()->IsEquiped(i), MercenaryLineup::SlotOf(a, i) >= 0) << "tank " << i;
}

}  // namespace

TEST(MercenaryLineup, Tank1001InEachSlotIsNeverTakenForAFreeSlot)
{
    for (size_t p = 0; p < 4; ++p) {
        SCOPED_TRACE("1001 in slot " + std::to_string(p + 1));
        Slots ids{0, 0, 1003, 0};
        if (p == 2)
            ids = {0, 0, 0, 1003};
        ids[p] = 1001;
        Account a = WithSlots(ids);
        ASSERT_EQ(a.m_nMercenarySelectCount, 2);

        // Equipping takes the first slot whose identifier is 0, never 1001's.
        const int32_t nFree = p == 0 ? 1 : 0;
        EXPECT_EQ(MercenaryLineup::Join(a, 5), nFree);
        EXPECT_EQ(a.m_nMercenarySlot[p], 1001);
        EXPECT_EQ(a.m_nMercenarySlot[static_cast<size_t>(nFree)], 1006);
        ExpectConsistent(a);
        // In already: refused, nothing moves.
        EXPECT_EQ(MercenaryLineup::Join(a, 0), -1);
        EXPECT_EQ(a.m_nMercenarySelectCount, 3);

        // Unequipping 1001 clears its own slot, whatever free slots come first.
        EXPECT_EQ(MercenaryLineup::SlotOf(a, 0), static_cast<int32_t>(p));
        EXPECT_TRUE(MercenaryLineup::Leave(a, 0));
        EXPECT_EQ(a.m_nMercenarySlot[p], 0);
        EXPECT_EQ(a.m_nMercenarySelectCount, 2);
        EXPECT_FALSE(a.GetItemMercenary()->IsEquiped(0));
        ExpectConsistent(a);
        EXPECT_FALSE(MercenaryLineup::Leave(a, 0));
        EXPECT_EQ(a.m_nMercenarySelectCount, 2);

        // The clean-up of a 1001 that cannot serve lowers the count once, not once per free slot.
        a = WithSlots(ids);
        a.GetItemMercenary()->SetFuel(0, 19);
        MercenaryLineup::CleanUp(a, 4);
        EXPECT_EQ(a.m_nMercenarySlot[p], 0);
        EXPECT_EQ(a.m_nMercenarySelectCount, 1);
        ExpectConsistent(a);
    }
}

TEST(MercenaryLineup, AFullLineUpTakesNoFifthAndClearingAFreeSlotDoesNothing)
{
    Account a = WithSlots({1002, 1001, 1006, 1007});
    EXPECT_EQ(MercenaryLineup::Join(a, 7), -1);
    EXPECT_EQ(a.m_nMercenarySlot, (Slots{1002, 1001, 1006, 1007}));
    EXPECT_EQ(a.m_nMercenarySelectCount, 4);
    EXPECT_EQ(MercenaryLineup::ClearSlot(a, 1), 0);
    EXPECT_EQ(MercenaryLineup::ClearSlot(a, 1), -1);
    EXPECT_EQ(MercenaryLineup::ClearSlot(a, 4), -1);
    EXPECT_EQ(MercenaryLineup::Join(a, 30), -1);
    EXPECT_EQ(a.m_nMercenarySlot, (Slots{1002, 0, 1006, 1007}));
    ExpectConsistent(a);
}

TEST(MercenaryLineup, ServingNeedsABattlesFuelOrAHire)
{
    Account a = WithSlots({0, 0, 0, 0});
    ItemMercenary& m = *a.GetItemMercenary();
    m.SetFuel(1, 20);
    m.SetFuel(2, 19);
    m.SetFuel(5, 0);  // not owned: fuel does not matter, the hire does
    const struct {
        int32_t nIndex;
        bool bServes;
    } cases[] = {{1, true}, {2, false}, {5, true}, {10, false}, {-1, false}, {30, false}};
    for (const auto& c : cases)
        EXPECT_EQ(MercenaryLineup::CanServe(a, c.nIndex), c.bServes) << c.nIndex;
    a.m_ItemMercenary.reset();
    EXPECT_FALSE(MercenaryLineup::CanServe(a, 1));
}

TEST(MercenaryLineup, CleanUpLetsTheIdentifierDecide)
{
    struct Case {
        const char* strWhat;
        Slots ids, indices;
        int32_t nCount;
        Slots expect;
    };
    const Case cases[] = {
        {"index disagrees", {1005, 0, 1002, 0}, {1, 0, 7, 0}, 0, {1005, 0, 1002, 0}},
        {"outside the thirty", {999, 1031, -4, 1002}, {0, 0, 0, 1}, 4, {0, 0, 0, 1002}},
        {"repeated in a later slot", {1002, 1006, 1002, 1006}, {1, 5, 1, 5}, 4, {1002, 1006, 0, 0}},
        {"the driven tank", {1003, 1004, 0, 0}, {2, 3, 0, 0}, 2, {0, 1004, 0, 0}},
        {"no fuel, no hire", {1001, 1011, 1002, 0}, {0, 10, 1, 0}, 3, {0, 0, 1002, 0}},
        {"a free slot keeping an index", {0, 0, 1002, 0}, {3, 0, 1, 9}, 9, {0, 0, 1002, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strWhat);
        Account a = WithSlots({0, 0, 0, 0});
        a.GetItemMercenary()->SetFuel(0, 5);
        a.GetItemMercenary()->SetEquiped(20, true);  // a flag no slot backs
        a.m_nMercenarySlot = c.ids;
        a.m_nMercenarySlotIndex = c.indices;
        a.m_nMercenarySelectCount = c.nCount;
        MercenaryLineup::CleanUp(a, 2);
        EXPECT_EQ(a.m_nMercenarySlot, c.expect);
        ExpectConsistent(a);
    }
}

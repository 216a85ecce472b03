/*
 * Keeps identifier, count, fuel and equipped flag of each mercenary in arrays that share one
 * index. Indexed access goes through ValueAt or ElementAt, and a changing method leaves the data
 * alone when ElementAt returns null. The Add methods saturate and then cap, whereas SetCount and
 * SetFuel store their argument as given.
 */
#include "core/ItemMercenary.h"

#include "core/ArrayIndex.h"

#include <algorithm>

ItemMercenary::ItemMercenary()
{
    for (int32_t i = 0; i < SIZE; ++i)
        m_nID[static_cast<size_t>(i)] = FIRST_ID + i;
    // Mercenaries start with a full tank although none is owned yet.
    m_nFuel.fill(PlayerTank::MAX_FUEL);
}

int32_t ItemMercenary::GetID(int32_t nIndex) const { return ValueAt(m_nID, nIndex, "ItemMercenary::m_nID"); }
int32_t ItemMercenary::GetCount(int32_t nIndex) const { return ValueAt(m_nCount, nIndex, "ItemMercenary::m_nCount"); }
int32_t ItemMercenary::GetFuel(int32_t nIndex) const { return ValueAt(m_nFuel, nIndex, "ItemMercenary::m_nFuel"); }
bool ItemMercenary::IsEquiped(int32_t nIndex) const { return ValueAt(m_bEquiped, nIndex, "ItemMercenary::m_bEquiped"); }

// With the constructor's identifiers 1003 gives 2. A miss gives 0, which is also the first
// mercenary's index, so compare GetID(0) with nID where the difference matters.
int32_t ItemMercenary::GetIndex(int32_t nID) const
{
    auto it = std::find(m_nID.begin(), m_nID.end(), nID);
    return it == m_nID.end() ? 0 : static_cast<int32_t>(it - m_nID.begin());
}

void ItemMercenary::SetCount(int32_t nIndex, int32_t nCount)
{
    if (int32_t* count = ElementAt(m_nCount, nIndex, "ItemMercenary::m_nCount"))
        *count = nCount;
}

void ItemMercenary::AddCount(int32_t nIndex, int32_t nCount)
{
    // Saturating first keeps a huge amount from wrapping negative and slipping under the cap.
    if (int32_t* count = ElementAt(m_nCount, nIndex, "ItemMercenary::m_nCount"))
        *count = std::min(SaturatingAdd(*count, nCount), PlayerTank::MAX_MERCENARY_TANK);
}

bool ItemMercenary::RemoveCount(int32_t nIndex)
{
    int32_t* count = ElementAt(m_nCount, nIndex, "ItemMercenary::m_nCount");
    if (!count || *count <= 0)
        return false;
    --*count;
    return true;
}

void ItemMercenary::AddFuel(int32_t nIndex, int32_t nFuel)
{
    if (int32_t* fuel = ElementAt(m_nFuel, nIndex, "ItemMercenary::m_nFuel"))
        *fuel = std::min(SaturatingAdd(*fuel, nFuel), PlayerTank::MAX_FUEL);
}

// Two limits apply: with 15 left a request for 10 fails because a battle needs 20, with 25 left a
// request for 30 fails, and a request for 20 leaves 5.
bool ItemMercenary::RemoveFuel(int32_t nIndex, int32_t nFuel)
{
    int32_t* fuel = ElementAt(m_nFuel, nIndex, "ItemMercenary::m_nFuel");
    // Taking more than is left would leave negative fuel.
    if (!fuel || *fuel < FUEL_PER_BATTLE || *fuel < nFuel)
        return false;
    *fuel = SaturatingSub(*fuel, nFuel);
    return true;
}

int32_t ItemMercenary::SetFuel(int32_t nIndex, int32_t nFuel)
{
    if (int32_t* fuel = ElementAt(m_nFuel, nIndex, "ItemMercenary::m_nFuel"))
        *fuel = nFuel;
    // Returns the argument, even when the index was refused and nothing was stored.
    return nFuel;
}

void ItemMercenary::SetEquiped(int32_t nIndex, bool bEquiped)
{
    if (bool* equiped = ElementAt(m_bEquiped, nIndex, "ItemMercenary::m_bEquiped"))
        *equiped = bEquiped;
}

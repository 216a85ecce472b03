/*
 * Keeps identifier, price, held count, maximum and equipped flag of consumable items in arrays
 * that share one index. Access by index goes through ValueAt or ElementAt with the array's name,
 * and a setter does nothing when ElementAt returns null. SetCount stores a count as given, while
 * AddCount applies the item's maximum.
 */
#include "core/ItemInventory.h"

#include "core/ArrayIndex.h"

ItemInventory::ItemInventory()
{
    // Counts and equipped flags keep their zero and false initializers; only these three arrays
    // need other values.
    for (int32_t i = 0; i < SIZE; ++i)
        m_nID[static_cast<size_t>(i)] = FIRST_ID + i;
    m_nPrice.fill(DEFAULT_PRICE);
    m_nMaxCount.fill(DEFAULT_MAX_COUNT);
}

int32_t ItemInventory::GetID(int32_t nIndex) const { return ValueAt(m_nID, nIndex, "ItemInventory::m_nID"); }
int32_t ItemInventory::GetPrice(int32_t nIndex) const { return ValueAt(m_nPrice, nIndex, "ItemInventory::m_nPrice"); }
int32_t ItemInventory::GetCount(int32_t nIndex) const { return ValueAt(m_nCount, nIndex, "ItemInventory::m_nCount"); }
int32_t ItemInventory::GetMaxCount(int32_t nIndex) const
{
    return ValueAt(m_nMaxCount, nIndex, "ItemInventory::m_nMaxCount");
}
bool ItemInventory::IsEquiped(int32_t nIndex) const { return ValueAt(m_bEquiped, nIndex, "ItemInventory::m_bEquiped"); }

void ItemInventory::SetCount(int32_t nIndex, int32_t nCount)
{
    if (int32_t* count = ElementAt(m_nCount, nIndex, "ItemInventory::m_nCount"))
        *count = nCount;
}

void ItemInventory::AddCount(int32_t nIndex, int32_t nCount)
{
    int32_t* count = ElementAt(m_nCount, nIndex, "ItemInventory::m_nCount");
    if (!count)
        return;
    *count = SaturatingAdd(*count, nCount);
    // The arrays have equal size, so an index accepted for m_nCount also fits here.
    const int32_t nMax = m_nMaxCount[static_cast<size_t>(nIndex)];
    // Also pulls down a count that SetCount left too high: 120 plus 0 becomes 99 with the default
    // maximum.
    if (*count >= nMax)
        *count = nMax;
}

bool ItemInventory::RemoveCount(int32_t nIndex)
{
    int32_t* count = ElementAt(m_nCount, nIndex, "ItemInventory::m_nCount");
    if (!count || *count <= 0)
        return false;
    --*count;
    return true;
}

void ItemInventory::SetEquiped(int32_t nIndex, bool bEquiped)
{
    if (bool* equiped = ElementAt(m_bEquiped, nIndex, "ItemInventory::m_bEquiped"))
        *equiped = bEquiped;
}

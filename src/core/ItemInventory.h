#pragma once
// Consumable items: parallel arrays, element i is item i (identifier 1001 + i).
#include "core/Constants.h"

#include <array>
#include <cstdint>

class ItemInventory {
public:
    static constexpr int32_t SIZE = PlayerTank::MAX_INVENTORY_ITEMS;
    static constexpr int32_t FIRST_ID = 1001;
    static constexpr int32_t DEFAULT_PRICE = 1500;
    static constexpr int32_t DEFAULT_MAX_COUNT = 99;

    ItemInventory();

    int32_t GetID(int32_t nIndex) const;
    int32_t GetPrice(int32_t nIndex) const;
    int32_t GetCount(int32_t nIndex) const;
    int32_t GetMaxCount(int32_t nIndex) const;
    bool IsEquiped(int32_t nIndex) const;

    void SetCount(int32_t nIndex, int32_t nCount);
    // Adds, then caps at the item's maximum.
    void AddCount(int32_t nIndex, int32_t nCount);
    // False when none is held; otherwise takes exactly one.
    bool RemoveCount(int32_t nIndex);
    void SetEquiped(int32_t nIndex, bool bEquiped);

    friend bool operator==(const ItemInventory&, const ItemInventory&) = default;

    std::array<int32_t, SIZE> m_nID{};
    std::array<int32_t, SIZE> m_nPrice{};
    std::array<int32_t, SIZE> m_nCount{};
    std::array<int32_t, SIZE> m_nMaxCount{};
    std::array<bool, SIZE> m_bEquiped{};
};

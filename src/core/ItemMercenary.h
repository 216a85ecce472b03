#pragma once
// Mercenaries: parallel arrays, element i is the mercenary built on tank 1001 + i.
#include "core/Constants.h"

#include <array>
#include <cstdint>

class ItemMercenary {
public:
    static constexpr int32_t SIZE = PlayerTank::MAX_TANK;
    static constexpr int32_t FIRST_ID = 1001;
    // A battle burns this much fuel of an owned tank's mercenary.
    static constexpr int32_t FUEL_PER_BATTLE = 20;

    ItemMercenary();

    int32_t GetID(int32_t nIndex) const;
    int32_t GetCount(int32_t nIndex) const;
    int32_t GetFuel(int32_t nIndex) const;
    bool IsEquiped(int32_t nIndex) const;
    // First index with that identifier, 0 when none has it.
    int32_t GetIndex(int32_t nID) const;

    void SetCount(int32_t nIndex, int32_t nCount);
    void AddCount(int32_t nIndex, int32_t nCount);  // caps at MAX_MERCENARY_TANK
    bool RemoveCount(int32_t nIndex);
    void AddFuel(int32_t nIndex, int32_t nFuel);  // caps at MAX_FUEL
    // False, changing nothing, when less than a battle's fuel (or less than nFuel) is left.
    bool RemoveFuel(int32_t nIndex, int32_t nFuel);
    int32_t SetFuel(int32_t nIndex, int32_t nFuel);
    void SetEquiped(int32_t nIndex, bool bEquiped);

    friend bool operator==(const ItemMercenary&, const ItemMercenary&) = default;

    std::array<int32_t, SIZE> m_nID{};
    std::array<int32_t, SIZE> m_nCount{};
    std::array<int32_t, SIZE> m_nFuel{};
    std::array<bool, SIZE> m_bEquiped{};
};

#pragma once
// The ranking tabs of the data manager's grid. Rows past the last stored one are always empty, so a
// tab's row count is read from the grid itself and cannot go stale when the grid is emptied.
#include "core/DataManager.h"

#include <cstdint>
#include <vector>

class RankBoard {
public:
    static bool IsTab(int32_t nTab) { return nTab >= 0 && nTab < Contents::MAX_RANKTAB; }

    // Replaces tab nTab with the first MAX_RANK rows; the rest of the tab is emptied. Returns the
    // number of rows stored (0 for a tab out of range, which stores nothing).
    static int32_t StoreRows(DataManager& dataManager, int32_t nTab, const std::vector<RankListInfo>& rows);
    // Rows stored in tab nTab: up to and including its last non-empty row.
    static int32_t RowCount(const DataManager& dataManager, int32_t nTab);
};

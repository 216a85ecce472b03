/*
 * Fills one tab of the ranking grid and finds its row count again by searching backwards for the
 * last non-empty row.
 */
#include "net/RankBoard.h"

#include <algorithm>

int32_t RankBoard::StoreRows(DataManager& dataManager, int32_t nTab, const std::vector<RankListInfo>& rows)
{
    if (!IsTab(nTab))
        return 0;
    auto& tab = dataManager.m_RankList[static_cast<std::size_t>(nTab)];
    const std::size_t count = std::min(rows.size(), tab.size());
    // Emptied before copying: storing 3 rows over 5 would otherwise leave two old ones that
    // RowCount would count.
    tab.fill(RankListInfo{});
    std::copy_n(rows.begin(), count, tab.begin());
    return static_cast<int32_t>(count);
}

int32_t RankBoard::RowCount(const DataManager& dataManager, int32_t nTab)
{
    if (!IsTab(nTab))
        return 0;
    const auto& tab = dataManager.m_RankList[static_cast<std::size_t>(nTab)];
    for (std::size_t i = tab.size(); i > 0; --i)
        if (tab[i - 1] != RankListInfo{})
            return static_cast<int32_t>(i);
    return 0;
}

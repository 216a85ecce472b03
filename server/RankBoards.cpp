/*
 * Answers rank questions from per-day boards held in memory, loading a day through m_Loader when
 * it is first needed. Each board keeps a row map and one key index per order, and the two must
 * always describe the same rows: Insert and Remove change them together. Own and Top read through
 * WithBoard under the shared lock, while loading, eviction and the writer's updates hold m_Mutex
 * exclusively. Put and Rename touch loaded days only.
 */
#include "server/RankBoards.h"

#include <mutex>

namespace mg::server {

namespace {

int64_t KeyOf(const BoardRow& row, int order)
{
    const RankRecord& r = row.record;
    const int32_t value = order == 0 ? r.score : order == 1 ? r.wave : r.kills;
    return RankKey(value, row.accountId);
}

}  // namespace

RankBoards::RankBoards(Loader loader) : m_Loader(std::move(loader)) {}

bool RankBoards::Preload(int32_t day)
{
    std::unique_lock lock(m_Mutex);
    return m_Boards.contains(day) || Load(day);
}

// Expects no row for this account yet. Replacing one here would leave its old keys in the indexes,
// which is why Put calls Remove first.
void RankBoards::Insert(Board& board, BoardRow row)
{
    for (int o = 0; o < RankKeys::ORDERS; ++o)
        board.orders[static_cast<std::size_t>(o)].Insert(KeyOf(row, o));
    const int64_t account = row.accountId;
    board.rows.insert_or_assign(account, std::move(row));
}

void RankBoards::Remove(Board& board, int64_t accountId)
{
    const auto it = board.rows.find(accountId);
    if (it == board.rows.end())
        return;
    // The keys are rebuilt from the stored row, so they must be erased before the row itself goes.
    for (int o = 0; o < RankKeys::ORDERS; ++o)
        board.orders[static_cast<std::size_t>(o)].Erase(KeyOf(it->second, o));
    board.rows.erase(it);
}

void RankBoards::Put(int32_t day, BoardRow row)
{
    std::unique_lock lock(m_Mutex);
    const auto it = m_Boards.find(day);
    if (it == m_Boards.end())
        return;  // loaded from the committed rows when first asked for
    Remove(*it->second, row.accountId);
    Insert(*it->second, std::move(row));
}

void RankBoards::Rename(int64_t accountId, const std::string& name)
{
    std::unique_lock lock(m_Mutex);
    // The name is not part of a key, so it can change in place without touching the indexes.
    for (auto& [day, board] : m_Boards)
        if (const auto it = board->rows.find(accountId); it != board->rows.end())
            it->second.name = name;
}

void RankBoards::DropBefore(int32_t day)
{
    std::unique_lock lock(m_Mutex);
    // Keeps `day` itself, as lower_bound stops at the first day not less than it.
    m_Boards.erase(m_Boards.begin(), m_Boards.lower_bound(day));
}

bool RankBoards::Load(int32_t day)
{
    std::vector<BoardRow> rows;
    if (!m_Loader(day, rows))
        return false;
    auto board = std::make_unique<Board>();
    board->rows.reserve(rows.size());
    for (auto& row : rows)
        Insert(*board, std::move(row));
    // The new board gets the highest use number, so the eviction below picks an older one.
    board->lastUse = ++m_Uses;
    m_Boards[day] = std::move(board);
    while (m_Boards.size() > KEPT_DAYS) {
        auto oldest = m_Boards.begin();
        for (auto it = m_Boards.begin(); it != m_Boards.end(); ++it)
            if (it->second->lastUse < oldest->second->lastUse)
                oldest = it;
        m_Boards.erase(oldest);
    }
    return true;
}

bool RankBoards::WithBoard(int32_t day, const std::function<void(const Board&)>& read)
{
    // The lock is given up between loading and reading, and another thread may evict the day in
    // that gap, so the lookup starts again until it succeeds under the shared lock.
    for (;;) {
        {
            std::shared_lock lock(m_Mutex);
            if (const auto it = m_Boards.find(day); it != m_Boards.end()) {
                // Several readers may write this at once under the shared lock, hence the atomics.
                it->second->lastUse = ++m_Uses;
                read(*it->second);
                return true;
            }
        }
        std::unique_lock lock(m_Mutex);
        // Checked again because another thread may have loaded the day while this one waited for
        // the exclusive lock.
        if (!m_Boards.contains(day) && !Load(day))
            return false;
    }
}

bool RankBoards::Own(int32_t day, int64_t accountId, RankOrder order, RankRow& row)
{
    return WithBoard(day, [&](const Board& board) {
        const auto it = board.rows.find(accountId);
        // Leaves `row` as the caller passed it, and Own still returns true.
        if (it == board.rows.end())
            return;
        const auto o = static_cast<int>(order);
        row.record = it->second.record;
        row.rank = board.orders[static_cast<std::size_t>(o)].CountAbove(KeyOf(it->second, o)) + 1;
    });
}

std::optional<std::vector<RankRow>> RankBoards::Top(int32_t day, RankOrder order, std::size_t limit)
{
    std::vector<RankRow> rows;
    const bool ok = WithBoard(day, [&](const Board& board) {
        const auto keys = board.orders[static_cast<std::size_t>(order)].Top(limit);
        rows.reserve(keys.size());
        for (const int64_t key : keys) {
            // The low 31 bits hold MAX_ACCOUNT minus the account, so the same subtraction gives it
            // back: 2147483642 yields account 5.
            const BoardRow& entry = board.rows.at(RankKeys::MAX_ACCOUNT - (key & RankKeys::MAX_ACCOUNT));
            rows.push_back({static_cast<int64_t>(rows.size()) + 1, entry.name, entry.record});
        }
    });
    if (!ok)
        return std::nullopt;
    return rows;
}

}  // namespace mg::server

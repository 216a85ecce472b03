#pragma once
// The day boards of the SQLite store in memory: per day, each ranked player's row and one
// RankIndex per order, so an own rank and the top rows need no query. A day is loaded from its
// entry rows when first asked for (the latest day at open) and at most KEPT_DAYS days stay loaded.
// The writer applies each committed change after its commit; changes are idempotent (a row is
// replaced whole), so a day loaded while a commit is being applied ends up the same either way.
#include "server/RankIndex.h"
#include "server/Storage.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <unordered_map>

namespace mg::server {

struct BoardRow {
    int64_t accountId = 0;
    std::string name;
    RankRecord record;
};

class RankBoards {
public:
    static constexpr std::size_t KEPT_DAYS = 3;
    // Reads every row of a day; false when the store failed.
    using Loader = std::function<bool(int32_t day, std::vector<BoardRow>& rows)>;

    explicit RankBoards(Loader loader);

    // Loads a day ahead of its first request; false when the store failed.
    bool Preload(int32_t day);

    // After a commit.
    void Put(int32_t day, BoardRow row);
    void Rename(int64_t accountId, const std::string& name);
    void DropBefore(int32_t day);

    // False when the day could not be loaded. A player without a row that day gets rank 0.
    bool Own(int32_t day, int64_t accountId, RankOrder order, RankRow& row);
    std::optional<std::vector<RankRow>> Top(int32_t day, RankOrder order, std::size_t limit);

private:
    struct Board {
        std::unordered_map<int64_t, BoardRow> rows;  // by account
        std::array<RankIndex, RankKeys::ORDERS> orders;
        std::atomic<uint64_t> lastUse{0};
    };
    static void Insert(Board& board, BoardRow row);
    static void Remove(Board& board, int64_t accountId);
    // Runs `read` on the day's board under the shared lock, loading the day first if needed.
    bool WithBoard(int32_t day, const std::function<void(const Board&)>& read);
    bool Load(int32_t day);  // with the lock held exclusively

    Loader m_Loader;
    std::shared_mutex m_Mutex;
    std::map<int32_t, std::unique_ptr<Board>> m_Boards;
    std::atomic<uint64_t> m_Uses{0};
};

}  // namespace mg::server

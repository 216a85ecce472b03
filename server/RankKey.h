#pragma once
// Ranks without scanning the players above.
//
// Each board row gets a key that orders the board: higher value first, and among equal values the
// older account first (a stable tie order that never changes on its own). The key packs both into
// one non-negative 62-bit integer, key = value << 31 | (2^31 - 1 - accountId), so "players above me"
// is simply "keys greater than mine".
//
// Counts of keys are kept per 8-bit prefix at seven levels (prefix = key >> 8, key >> 16, ...,
// key >> 56). The number of keys above K is the number of board rows sharing K's last prefix with a
// greater low byte (at most 255 index entries), plus, for each level, the counts of the at most 255
// greater siblings of K's prefix. A rank therefore costs a few bounded index ranges whatever the
// board size; an update moves at most seven counters down and seven up per order.
#include <cstdint>
#include <vector>

namespace mg::server {

enum class RankOrder : int32_t { Score = 0, Wave = 1, Kills = 2 };

struct RankKeys {
    static constexpr int LEVELS = 7;
    static constexpr int DIGIT_BITS = 8;
    static constexpr int ORDERS = 3;
    static constexpr int64_t MAX_ACCOUNT = 0x7FFFFFFF;
};

int64_t RankKey(int32_t value, int64_t accountId);

struct BucketDelta {
    int32_t order = 0;
    int32_t level = 1;  // 1..LEVELS
    int64_t bucket = 0;
    int64_t delta = 0;
};
// Counter moves when a row of `order` changes key (no old key: a new row; no new key: removed),
// sorted by (order, level, bucket) so concurrent writers lock counters in the same order.
void AppendBucketDeltas(std::vector<BucketDelta>& out, RankOrder order, const int64_t* oldKey, const int64_t* newKey);
void SortBucketDeltas(std::vector<BucketDelta>& deltas);

}  // namespace mg::server

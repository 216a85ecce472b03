/*
 * Packs a value and an account into one sortable key, and lists the prefix counters that change
 * when a key does.
 */
#include "server/RankKey.h"

#include <algorithm>
#include <tuple>

namespace mg::server {

int64_t RankKey(int32_t value, int64_t accountId)
{
    // Negative values rank as 0. Value 3 gives 8589934586 for account 5 and 8589934587 for account
    // 4, so the older account ranks higher.
    const int64_t v = value < 0 ? 0 : value;
    return (v << 31) | (RankKeys::MAX_ACCOUNT - accountId);
}

void AppendBucketDeltas(std::vector<BucketDelta>& out, RankOrder order, const int64_t* oldKey, const int64_t* newKey)
{
    const auto o = static_cast<int32_t>(order);
    for (int level = 1; level <= RankKeys::LEVELS; ++level) {
        const int shift = RankKeys::DIGIT_BITS * level;
        // An unchanged prefix needs no move: 0x1234 to 0x1334 touches level 1 only.
        if (oldKey && newKey && (*oldKey >> shift) == (*newKey >> shift))
            continue;
        if (oldKey)
            out.push_back({o, level, *oldKey >> shift, -1});
        if (newKey)
            out.push_back({o, level, *newKey >> shift, +1});
    }
}

void SortBucketDeltas(std::vector<BucketDelta>& deltas)
{
    std::sort(deltas.begin(), deltas.end(), [](const BucketDelta& a, const BucketDelta& b) {
        return std::tie(a.order, a.level, a.bucket) < std::tie(b.order, b.level, b.bucket);
    });
}

}  // namespace mg::server

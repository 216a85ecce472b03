#pragma once
// An order-statistic set of rank keys (RankKey.h), highest first: how many keys are above a key,
// and the first n keys, in O(log n) plus a short scan. Keys sit in sorted blocks of at most
// BLOCK keys, so a board of 100,000 players takes under 1 MiB per order and an update moves at
// most one block's worth of keys. Not thread-safe; RankBoards guards it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mg::server {

class RankIndex {
public:
    static constexpr std::size_t BLOCK = 512;

    // False when the key was already there / was not there.
    bool Insert(int64_t key);
    bool Erase(int64_t key);

    // The number of keys greater than `key`.
    int64_t CountAbove(int64_t key) const;
    // The `limit` greatest keys, greatest first.
    std::vector<int64_t> Top(std::size_t limit) const;
    std::size_t Size() const { return m_Size; }

private:
    // The first block whose smallest key is <= key (where key belongs), or the last block.
    std::size_t BlockFor(int64_t key) const;

    std::vector<std::vector<int64_t>> m_Blocks;  // each sorted descending; block i above block i+1
    std::size_t m_Size = 0;
};

}  // namespace mg::server

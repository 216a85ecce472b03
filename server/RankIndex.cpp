/*
 * Keeps a descending sequence of unique keys cut into blocks, so an update shifts keys within one
 * block and a count adds up whole block sizes. Insert, Erase and CountAbove first ask BlockFor for
 * the block, then search inside it. No block may stay empty, because BlockFor reads the last key
 * of those it probes.
 */
#include "server/RankIndex.h"

#include <algorithm>
#include <functional>

namespace mg::server {

// Needs at least one block. With blocks {90,70} and {60,40}, key 65 belongs to the second, and key
// 30, below everything, also goes to the last.
std::size_t RankIndex::BlockFor(int64_t key) const
{
    const auto it = std::partition_point(m_Blocks.begin(), m_Blocks.end(),
                                         [key](const std::vector<int64_t>& b) { return b.back() > key; });
    return it == m_Blocks.end() ? m_Blocks.size() - 1 : static_cast<std::size_t>(it - m_Blocks.begin());
}

bool RankIndex::Insert(int64_t key)
{
    if (m_Blocks.empty()) {
        m_Blocks.push_back({key});
        m_Size = 1;
        return true;
    }
    const std::size_t b = BlockFor(key);
    auto& block = m_Blocks[b];
    const auto at = std::lower_bound(block.begin(), block.end(), key, std::greater<>());
    if (at != block.end() && *at == key)
        return false;
    block.insert(at, key);
    ++m_Size;
    if (block.size() > BLOCK) {
        // At 513 keys the first 256 stay and the lower 257 move to a new block right behind, which
        // keeps the blocks in descending order.
        std::vector<int64_t> lower(block.begin() + static_cast<std::ptrdiff_t>(BLOCK / 2), block.end());
        block.resize(BLOCK / 2);
        m_Blocks.insert(m_Blocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(lower));
    }
    return true;
}

bool RankIndex::Erase(int64_t key)
{
    if (m_Blocks.empty())
        return false;
    const std::size_t b = BlockFor(key);
    auto& block = m_Blocks[b];
    const auto at = std::lower_bound(block.begin(), block.end(), key, std::greater<>());
    if (at == block.end() || *at != key)
        return false;
    block.erase(at);
    --m_Size;
    if (block.empty())
        m_Blocks.erase(m_Blocks.begin() + static_cast<std::ptrdiff_t>(b));
    return true;
}

// The key need not be present. With {90,70} and {60,40}, key 60 counts two from the first block
// and none from its own.
int64_t RankIndex::CountAbove(int64_t key) const
{
    if (m_Blocks.empty())
        return 0;
    const std::size_t b = BlockFor(key);
    std::size_t above = 0;
    for (std::size_t i = 0; i < b; ++i)
        above += m_Blocks[i].size();
    const auto& block = m_Blocks[b];
    above +=
        static_cast<std::size_t>(std::lower_bound(block.begin(), block.end(), key, std::greater<>()) - block.begin());
    return static_cast<int64_t>(above);
}

std::vector<int64_t> RankIndex::Top(std::size_t limit) const
{
    std::vector<int64_t> keys;
    keys.reserve(std::min(limit, m_Size));
    for (const auto& block : m_Blocks)
        for (const int64_t key : block) {
            if (keys.size() == limit)
                return keys;
            keys.push_back(key);
        }
    return keys;
}

}  // namespace mg::server

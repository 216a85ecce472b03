// The in-memory rank index against a plain sorted set, over enough keys to split and empty blocks.
#include "server/RankIndex.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

using namespace mg::server;

namespace {

TEST(RankIndex, CountsAndTopMatchASortedSetThroughInsertsAndErases)
{
    RankIndex index;
    std::set<int64_t, std::greater<>> expected;
    std::mt19937_64 rng(7);
    const auto check = [&](const char* phase) {
        ASSERT_EQ(index.Size(), expected.size()) << phase;
        int64_t above = 0;
        for (const int64_t key : expected) {
            ASSERT_EQ(index.CountAbove(key), above) << phase;
            ASSERT_EQ(index.CountAbove(key + 1), above) << phase;  // a key between two others
            ++above;
        }
        const auto top = index.Top(49);
        ASSERT_EQ(top.size(), std::min<size_t>(49, expected.size())) << phase;
        ASSERT_TRUE(std::equal(top.begin(), top.end(), expected.begin())) << phase;
    };
    // Keys 2 apart, so key + 1 is never in the set; a narrow range forces repeats.
    const auto randomKey = [&] { return static_cast<int64_t>(rng() % 20000) * 2 + 2; };
    for (int i = 0; i < 6000; ++i) {
        const int64_t key = randomKey();
        ASSERT_EQ(index.Insert(key), expected.insert(key).second);
    }
    check("after inserts");
    for (int i = 0; i < 9000; ++i) {
        const int64_t key = randomKey();
        ASSERT_EQ(index.Erase(key), expected.erase(key) == 1);
    }
    check("after erases");
    for (const int64_t key : std::set<int64_t>(expected.begin(), expected.end()))  // lowest first
        ASSERT_TRUE(index.Erase(key));
    expected.clear();
    check("emptied");
    EXPECT_EQ(index.CountAbove(5), 0);
    EXPECT_TRUE(index.Insert(5));
    EXPECT_EQ(index.CountAbove(4), 1);
}

}  // namespace

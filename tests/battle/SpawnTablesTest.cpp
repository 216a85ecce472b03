// Who each battle holds: the mission and wave tables, the drawn waves past 25, and indexes outside
// the tables.
#include "battle/SpawnTables.h"
#include "core/Constants.h"
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

int Sum(const std::array<int, SpawnRow::TYPES>& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

TEST(SpawnTables, EveryRowAddsUpToItsTotal)
{
    ASSERT_EQ(MissionTable().size(), 80u);
    ASSERT_EQ(WaveTable().size(), 25u);
    for (const auto& [name, table] : {std::pair{"mission", MissionTable()}, std::pair{"wave", WaveTable()}})
        for (size_t i = 0; i < table.size(); ++i) {
            SCOPED_TRACE(testing::Message() << name << " row " << i);
            // The total is stored beside the counts, so a change to one count in a row needs the
            // same change in its total.
            EXPECT_EQ(Sum(table[i].counts), table[i].total);
            EXPECT_GT(table[i].maxSpawn, 0);
            EXPECT_LE(table[i].maxSpawn, table[i].total);
        }
}

TEST(SpawnTables, MissionsOutsideTheTableTakeTheLastOne)
{
    mg::Random random(1);
    // Stages index the table from 0, so 79 is the last of its 80 rows. Stages 80, 1000 and -1 all
    // have to give that row's 24 tanks and maxSpawn of 6.
    const struct {
        int stage, total, maxSpawn;
    } cases[] = {{0, 2, 2}, {7, 6, 3}, {8, 4, 3}, {78, 23, 6}, {79, 24, 6}, {80, 24, 6}, {-1, 24, 6}, {1000, 24, 6}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stage);
        const SpawnComposition c = ComposeBattle(BattleMode::CAMPAIGN, k.stage, 1, random);
        EXPECT_EQ(Sum(c.counts), k.total);
        EXPECT_EQ(c.maxSpawn, k.maxSpawn);
    }
}

TEST(SpawnTables, WavesPastTheTableAreDrawnAndGrowEveryTen)
{
    // The rows fit wave / 10 in whole division, plus 2 for the highest count and plus 4 for
    // maxSpawn: wave 99 gives 9, so 11 and 13. The lowest count stays at 3.
    const struct {
        int wave, lowest, highest, maxSpawn;
    } cases[] = {{26, 3, 4, 6}, {30, 3, 5, 7}, {99, 3, 11, 13}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.wave);
        // A fixed seed for each wave makes the draws repeat from run to run, so the exact ends
        // expected below cannot fail by chance.
        mg::Random random(uint64_t(k.wave));
        int lowest = 99, highest = 0;
        for (int draw = 0; draw < 40; ++draw) {
            const SpawnComposition c = ComposeBattle(BattleMode::ULTIMATE, 0, k.wave, random);
            EXPECT_EQ(c.maxSpawn, k.maxSpawn);
            for (int n : c.counts) {
                lowest = std::min(lowest, n);
                highest = std::max(highest, n);
            }
        }
        // 320 draws see both ends of the range and nothing beyond them.
        EXPECT_EQ(lowest, k.lowest);
        EXPECT_EQ(highest, k.highest);
    }
    // Wave 25 is the last one taken from the table, so its total does not depend on the seed.
    mg::Random random(5);
    const SpawnComposition wave25 = ComposeBattle(BattleMode::ULTIMATE, 0, 25, random);
    EXPECT_EQ(Sum(wave25.counts), 18);
    EXPECT_EQ(wave25.maxSpawn, 5);
}

TEST(SpawnTables, NoWaveOrAnotherModeHoldsNobody)
{
    mg::Random random(1);
    // The last pair joins a wave that the table does hold to a mode that is neither campaign nor
    // ultimate, so its empty result can come only from the mode.
    for (const auto& [mode, wave] : {std::pair{BattleMode::ULTIMATE, 0}, {BattleMode::ULTIMATE, -4}, {7, 3}}) {
        const SpawnComposition c = ComposeBattle(mode, 0, wave, random);
        EXPECT_EQ(Sum(c.counts), 0);
        EXPECT_FALSE(c.maxSpawn);  // the spawner keeps its own
    }
}

}  // namespace

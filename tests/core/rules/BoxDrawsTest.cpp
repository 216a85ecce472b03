// The three boxes' tables swept over every draw, their draw order replayed from a script, and the
// real generator's openings counted against the chances the tables promise.
#include "core/BoxDraws.h"
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace {

// The tables as the players are told them: first draw of each band, value.
struct Row {
    int32_t nFirst, nValue;
};
const std::vector<Row> kPieceRows = {{0, 0}, {20, 1}, {40, 2}, {60, 3}, {70, 4}, {80, 5}, {90, 6}, {95, 7}};
const std::vector<Row> kMercIDs = {{0, 1002}, {40, 1003}, {60, 1004}, {70, 1005}, {80, 1006}, {90, 1007}, {95, 1008}};
const std::vector<Row> kHires = {{0, 1}, {75, 2}, {95, 3}};

// The last row that starts at or below d wins, so the rows must be in rising order and the table
// must not be empty. With kPieceRows, d = 75 passes the rows from 0 to 70 and stops short of 80,
// which gives 4.
int32_t Expected(const std::vector<Row>& table, int32_t d)
{
    int32_t v = table.front().nValue;
    for (const Row& r : table)
        if (d >= r.nFirst)
            v = r.nValue;
    return v;
}

// Hands out the scripted numbers in order and records each call's range.
struct Script {
    explicit Script(std::deque<int32_t> n) : numbers(std::move(n)) {}
    std::deque<int32_t> numbers;
    std::vector<std::pair<int32_t, int32_t>> calls;
    // The returned function works on this object through its pointer, so the Script must outlive
    // it and must not be moved meanwhile. The range is only recorded, not applied to the number. A
    // script needs at least as many numbers as the code draws, because taking from an empty deque
    // is undefined.
    BoxRandom Source()
    {
        return [this](int32_t nMin, int32_t nMax) {
            calls.emplace_back(nMin, nMax);
            const int32_t n = numbers.front();
            numbers.pop_front();
            return n;
        };
    }
};

}  // namespace

TEST(BoxDraws, TablesOverEveryDraw)
{
    for (int32_t d = 0; d < 100; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(BoxDraws::PieceRow(d), Expected(kPieceRows, d));
        EXPECT_EQ(BoxDraws::MercenaryID(d), Expected(kMercIDs, d));
        EXPECT_EQ(BoxDraws::MercenaryHires(d), Expected(kHires, d));

        // The item box: a = d with b = d, both halves of the table.
        Script item({d, d, 7});
        const ItemBoxDraw drawn = BoxDraws::DrawItemBox(item.Source());
        EXPECT_EQ(drawn.bPieces, d >= 80);
        if (d < 80) {
            // With both draws equal, this branch reaches only the items 0 to 3, as 79 / 20 is 3.
            // Item 4 needs a second draw of 80 or more and is covered by the {79, 80} case of the
            // next test.
            EXPECT_EQ(drawn.nItem, d / 20);
            EXPECT_EQ(drawn.nCount, 1);
        } else {
            EXPECT_EQ(drawn.nRow, Expected(kPieceRows, d));
            EXPECT_EQ(drawn.nCount, 7);
        }
    }
}

TEST(BoxDraws, DrawOrderAndRanges)
{
    struct ItemCase {
        std::deque<int32_t> numbers;
        ItemBoxDraw expected;
        std::vector<std::pair<int32_t, int32_t>> calls;
    };
    // The upper end of a range is not drawn itself: {0, 100} gives 0 to 99, and {5, 10} gives
    // counts of 5 to 9.
    const std::pair<int32_t, int32_t> k100{0, 100};
    const ItemCase items[] = {
        {{79, 80}, {false, 4, 0, 1}, {k100, k100}},             // the last item draw: armour, one
        {{80, 94, 9}, {true, 0, 6, 9}, {k100, k100, {5, 10}}},  // pieces: row from b, the count drawn last
        {{99, 95, 5}, {true, 0, 7, 5}, {k100, k100, {5, 10}}},
        {{0, 0}, {false, 0, 0, 1}, {k100, k100}},
    };
    for (const ItemCase& c : items) {
        Script s(c.numbers);
        const ItemBoxDraw d = BoxDraws::DrawItemBox(s.Source());
        EXPECT_EQ(d.bPieces, c.expected.bPieces);
        // Only the field that goes with the outcome is compared, the row for pieces or the item
        // otherwise. The other one is left unchecked.
        EXPECT_EQ(d.bPieces ? d.nRow : d.nItem, c.expected.bPieces ? c.expected.nRow : c.expected.nItem);
        EXPECT_EQ(d.nCount, c.expected.nCount);
        EXPECT_EQ(s.calls, c.calls);
    }

    Script pieces({95, 39});
    const PieceBoxDraw p = BoxDraws::DrawPieceBox(pieces.Source());
    EXPECT_EQ(p.nRow, 7);
    EXPECT_EQ(p.nCount, 39);
    EXPECT_EQ(pieces.calls, (std::vector<std::pair<int32_t, int32_t>>{k100, {20, 40}}));

    // Pairs at the edges of the bands: 94 is still 1007 and 95 already 1008, 39 is 1002 and 40 is
    // 1003; for the hires 74 gives 1, 75 and 94 give 2, and 95 gives 3.
    const struct {
        std::deque<int32_t> numbers;
        int32_t nID, nHired;
    } mercs[] = {{{94, 74}, 1007, 1}, {{95, 95}, 1008, 3}, {{39, 75}, 1002, 2}, {{40, 94}, 1003, 2}};
    for (const auto& c : mercs) {
        Script s(c.numbers);
        const MercenaryBoxDraw m = BoxDraws::DrawMercenaryBox(s.Source());
        EXPECT_EQ(m.nID, c.nID);
        EXPECT_EQ(m.nHired, c.nHired);
        EXPECT_EQ(s.calls, (std::vector<std::pair<int32_t, int32_t>>{k100, k100}));
    }
}

namespace {

constexpr int kOpenings = 200000;

// Each outcome's count within 6 standard deviations of N*p.
void ExpectChances(const std::map<int, int>& counts, const std::map<int, double>& chances, const char* what)
{
    double fTotal = 0;
    for (const auto& [outcome, p] : chances) {
        fTotal += p;
        // For p = 0.05 the mean is 10000 and the deviation about 97, so a count may be off by
        // about 585. The formula takes kOpenings as the total, so a tally passed in has to cover
        // exactly that many openings.
        const double fMean = kOpenings * p, fSd = std::sqrt(kOpenings * p * (1 - p));
        const auto it = counts.find(outcome);
        // An outcome that was never drawn counts as 0 and fails the comparison, where skipping it
        // would hide a missing band.
        const int n = it == counts.end() ? 0 : it->second;
        EXPECT_NEAR(n, fMean, 6 * fSd) << what << " outcome " << outcome;
    }
    // Guards the expected table itself: a forgotten outcome would leave the sum below 1.
    EXPECT_NEAR(fTotal, 1.0, 1e-9) << what;
    for (const auto& [outcome, n] : counts)
        EXPECT_TRUE(chances.count(outcome)) << what << " drew " << outcome << " (" << n << " times)";
}

BoxRandom Generator(mg::Random& random)
{
    return [&random](int32_t nMin, int32_t nMax) { return random.Range(nMin, nMax); };
}

}  // namespace

TEST(BoxDraws, RealGeneratorMatchesTheChances)
{
    const double kRow[8] = {0.2, 0.2, 0.2, 0.1, 0.1, 0.1, 0.05, 0.05};
    // One generator with a fixed seed serves all three boxes in turn, so changing the draws of one
    // box also changes the numbers the later ones get. The source refers to it and must not
    // outlive it.
    mg::Random random(20260501);
    const BoxRandom source = Generator(random);

    // Item box: items 0..4, rows as 100 + k, the item/pieces split, counts 5..9 as 200 + n.
    std::map<int, int> items, split, itemCounts;
    for (int i = 0; i < kOpenings; ++i) {
        const ItemBoxDraw d = BoxDraws::DrawItemBox(source);
        ++split[d.bPieces];
        // Rows are moved up by 100 so that row 3 and item 3 do not land in the same cell.
        ++items[d.bPieces ? 100 + d.nRow : d.nItem];
        if (d.bPieces)
            ++itemCounts[d.nCount];
    }
    std::map<int, double> itemChances;
    for (int i = 0; i < 5; ++i)
        itemChances[i] = 0.8 * 0.2;
    for (int k = 0; k < 8; ++k)
        itemChances[100 + k] = 0.2 * kRow[k];
    ExpectChances(items, itemChances, "item box");
    ExpectChances(split, {{0, 0.8}, {1, 0.2}}, "item or pieces");
    std::map<int, int> piecesOfAll = itemCounts;
    piecesOfAll[0] = split[0];  // the openings that gave an item, so the counts' chances add up
    std::map<int, double> countChances{{0, 0.8}};
    for (int n = 5; n <= 9; ++n)
        countChances[n] = 0.2 / 5;
    ExpectChances(piecesOfAll, countChances, "item box piece counts");

    std::map<int, int> rows, boxCounts;
    for (int i = 0; i < kOpenings; ++i) {
        const PieceBoxDraw d = BoxDraws::DrawPieceBox(source);
        ++rows[d.nRow];
        ++boxCounts[d.nCount];
    }
    std::map<int, double> rowChances, boxCountChances;
    for (int k = 0; k < 8; ++k)
        rowChances[k] = kRow[k];
    for (int n = 20; n <= 39; ++n)
        boxCountChances[n] = 1.0 / 20;
    ExpectChances(rows, rowChances, "piece box rows");
    ExpectChances(boxCounts, boxCountChances, "piece box counts");

    // Mercenary box: id * 10 + hires, 7 x 3 cells.
    const std::map<int, double> kID{{1002, 0.4}, {1003, 0.2},  {1004, 0.1}, {1005, 0.1},
                                    {1006, 0.1}, {1007, 0.05}, {1008, 0.05}};
    const std::map<int, double> kHire{{1, 0.75}, {2, 0.2}, {3, 0.05}};
    std::map<int, int> cells;
    for (int i = 0; i < kOpenings; ++i) {
        const MercenaryBoxDraw d = BoxDraws::DrawMercenaryBox(source);
        // Counts the two draws together: 1007 with 2 hires is cell 10072. Separate tallies would
        // miss a link between them, while the products below hold only if the draws are
        // independent, as 0.4 * 0.75 = 0.3 for 1002 with one hire.
        ++cells[d.nID * 10 + d.nHired];
    }
    std::map<int, double> cellChances;
    for (const auto& [id, pa] : kID)
        for (const auto& [h, pb] : kHire)
            cellChances[id * 10 + h] = pa * pb;
    ExpectChances(cells, cellChances, "mercenary box");
}

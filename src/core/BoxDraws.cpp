/*
 * Turns uniform draws from the caller's source into box contents through small threshold tables.
 * Each box function takes its numbers in separate statements, which fixes their order, and hands
 * them to one shared table search. No state is kept between calls, so the same numbers always give
 * the same box.
 */
#include "core/BoxDraws.h"

#include <iterator>

namespace {

// One band of a table: draws below nBelow (and at or above the band before) give nValue.
struct Band {
    int32_t nBelow;
    int32_t nValue;
};

// Upper bounds are cumulative and must rise, since the search stops at the first match. A band's
// chance is the gap to the bound before it: row 1 covers 20..39, 20 in 100, and row 7 covers
// 95..99, 5 in 100.
constexpr Band kPieceRows[] = {{20, 0}, {40, 1}, {60, 2}, {70, 3}, {80, 4}, {90, 5}, {95, 6}, {100, 7}};
constexpr Band kMercenaryIDs[] = {{40, 1002}, {60, 1003}, {70, 1004}, {80, 1005}, {90, 1006}, {95, 1007}, {100, 1008}};
constexpr Band kMercenaryHires[] = {{75, 1}, {95, 2}, {100, 3}};

template <size_t N>
int32_t Lookup(const Band (&table)[N], int32_t nDraw)
{
    for (const Band& band : table)
        if (nDraw < band.nBelow)
            return band.nValue;
    // Reached only by a draw at or past the last bound, which reads as the last band.
    return std::prev(std::end(table))->nValue;
}

constexpr int32_t kItemChance = 80;  // of 100: an item, else pieces
constexpr int32_t kItemBand = 20;    // b / 20 picks the item
// Counts, as min..max-1 for the source: 5..9 and 20..39.
constexpr int32_t kItemPiecesMin = 5, kItemPiecesEnd = 10;
constexpr int32_t kBoxPiecesMin = 20, kBoxPiecesEnd = 40;

}  // namespace

ItemBoxDraw BoxDraws::DrawItemBox(const BoxRandom& random)
{
    const int32_t a = random(0, 100);
    // Drawn before the branch because both outcomes use it: as the item choice or as the piece
    // row.
    const int32_t b = random(0, 100);
    ItemBoxDraw draw;
    if (a < kItemChance) {
        // With b = 37 the item is 37 / 20 = 1; values outside 0..99 are held to items 0 and 4.
        draw.nItem = b < 0 ? 0 : (b >= ITEM_COUNT * kItemBand ? ITEM_COUNT - 1 : b / kItemBand);
        return draw;
    }
    draw.bPieces = true;
    draw.nCount = random(kItemPiecesMin, kItemPiecesEnd);
    draw.nRow = PieceRow(b);
    return draw;
}

PieceBoxDraw BoxDraws::DrawPieceBox(const BoxRandom& random)
{
    PieceBoxDraw draw;
    draw.nRow = PieceRow(random(0, 100));
    draw.nCount = random(kBoxPiecesMin, kBoxPiecesEnd);
    return draw;
}

MercenaryBoxDraw BoxDraws::DrawMercenaryBox(const BoxRandom& random)
{
    MercenaryBoxDraw draw;
    draw.nID = MercenaryID(random(0, 100));
    draw.nHired = MercenaryHires(random(0, 100));
    return draw;
}

int32_t BoxDraws::PieceRow(int32_t d) { return Lookup(kPieceRows, d); }

int32_t BoxDraws::MercenaryID(int32_t a) { return Lookup(kMercenaryIDs, a); }

int32_t BoxDraws::MercenaryHires(int32_t b) { return Lookup(kMercenaryHires, b); }

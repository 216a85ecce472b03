#pragma once
// What a random box holds, drawn from a source of uniform integers: the item box (a consumable, or a
// handful of tank pieces), the piece box (many pieces of one tank) and the mercenary box (hires of one
// allied tank). Each draw takes its numbers from the source in a fixed order, so a scripted source
// replays any opening; the lobby credits what was drawn and shows it.
#include <cstdint>
#include <functional>

// Uniform integers nMin..nMax-1: the shared generator, or a script in tests.
using BoxRandom = std::function<int32_t(int32_t nMin, int32_t nMax)>;

struct ItemBoxDraw {
    bool bPieces = false;  // pieces of tank row nRow, else one consumable nItem
    int32_t nItem = 0;     // consumable entry 0..4
    int32_t nRow = 0;      // catalogue row 0..7
    int32_t nCount = 1;    // 1 for an item, 5..9 pieces
};

struct PieceBoxDraw {
    int32_t nRow = 0;     // catalogue row 0..7
    int32_t nCount = 20;  // 20..39
};

struct MercenaryBoxDraw {
    int32_t nID = 1002;  // tank id 1002..1008
    int32_t nHired = 1;  // 1..3
};

struct BoxDraws {
    static constexpr int32_t ITEM_COUNT = 5;
    static constexpr int32_t PIECE_ROWS = 8;

    // Draws a then b (0..99): an item for a < 80 (b / 20), else pieces of row PieceRow(b), then the count.
    static ItemBoxDraw DrawItemBox(const BoxRandom& random);
    // Draws d (0..99) for the row, then the count.
    static PieceBoxDraw DrawPieceBox(const BoxRandom& random);
    // Draws a (0..99) for the tank, then b (0..99) for the number hired.
    static MercenaryBoxDraw DrawMercenaryBox(const BoxRandom& random);

    // The tables, for a draw 0..99 (values outside read as the nearest end).
    static int32_t PieceRow(int32_t d);
    static int32_t MercenaryID(int32_t a);
    static int32_t MercenaryHires(int32_t b);
};

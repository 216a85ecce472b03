#pragma once
// The parts-upgrade rules, shared by the account, the lobby and the battle: what a part level makes of
// a tank's stat, the gold the next level costs, and the pieces an assembly or a tier-up takes. Every
// product is a single-precision float, as the stats are stored; a tier, part or level outside the
// table reads by its "any other" row.
#include <cstdint>

struct TankStats;

struct PartsUpgrade {
    // Indices into Player::m_nPartsLevel and the stat each sets.
    static constexpr int32_t CANNON = 0;  // attack (int)
    static constexpr int32_t TURRET = 1;  // accuracy
    static constexpr int32_t ARMOR = 2;   // hit points (int)
    static constexpr int32_t ENGINE = 3;  // move speed
    static constexpr int32_t PARTS_COUNT = 4;
    static constexpr int32_t MAX_PARTS_LEVEL = 10;
    static constexpr int32_t MAX_TIER = 5;

    // The part's stat at a level: the base from the catalogue row (cannon 0.75 x tier x attack, turret
    // the accuracy, armor tier x hit points, engine the move speed; any other part 0) times the tier's
    // rate once per level above 1.
    static float GetAbility(const TankStats& stTank, int32_t nTier, int32_t nParts, int32_t nPartsLevel);
    // Per-level factor of the part at the tier; 0 for a tier outside 1..5 or an unknown part.
    static float GetRate(int32_t nTier, int32_t nParts);
    // The gold to raise the part from nPartsLevel to the next: the part's base cost times the tier's
    // rate once per level, truncated.
    static int32_t GetCost(int32_t nTier, int32_t nParts, int32_t nPartsLevel);

    // Pieces factor at tier nTier: to assemble a tank not owned (1, 2, 4, 8, 16), or to raise an owned
    // one to the next tier (2, 4, 8, 16, 16). Any other tier: 1 and 2.
    static int32_t GetPieceFactor(int32_t nTier, bool bOwned);
    // The catalogue piece count times the factor, held within 0 and the int range.
    static int32_t GetPiecesNeeded(int32_t nCatalogPiece, int32_t nTier, bool bOwned);
    // Pieces held over pieces needed as a bar, 0..1; full when nothing is needed.
    static float GetPieceFill(int32_t nHeld, int32_t nNeeded);

    // Toward zero, the ends of the int range for values past it, 0 for a value that is not a number.
    static int32_t TruncateToInt(float fValue);
};

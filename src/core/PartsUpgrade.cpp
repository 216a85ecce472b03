/*
 * Works out part stats, upgrade prices and piece counts from a tank's catalogue row, its tier and
 * a part level. GetAbility and GetCost both pick a base and a rate and hand them to Compound,
 * while the piece functions use whole numbers through TierProduct. Nothing is stored between
 * calls, and unknown tiers or parts fall through to default values instead of failing.
 */
#include "core/PartsUpgrade.h"

#include "core/Constants.h"
#include "core/TankData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int32_t TierProduct(int32_t nTier, int32_t nValue)
{
    // Multiplied in 64 bits, where two int32 values cannot overflow, then held to the int32 range.
    const int64_t p = int64_t{nTier} * nValue;
    return static_cast<int32_t>(
        std::clamp<int64_t>(p, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// fBase x fRate, nTimes times, each product a float. Stops once the value can no longer change
// (infinite or zero), so a wild level from a damaged save costs no more than a few thousand steps.
float Compound(float fBase, float fRate, int32_t nTimes)
{
    float f = fBase;
    for (int32_t i = 0; i < nTimes && std::isfinite(f) && f != 0.0f; ++i)
        f = f * fRate;
    return f;
}

float GetBase(const TankStats& stTank, int32_t nTier, int32_t nParts)
{
    switch (nParts) {
    // Tier 2 with attack 100 gives 200 x 0.75 = 150; the product is made in whole numbers before
    // it becomes a float.
    case PartsUpgrade::CANNON: return static_cast<float>(TierProduct(nTier, stTank.nAttack)) * 0.75f;
    case PartsUpgrade::TURRET: return stTank.fAccuracy;
    case PartsUpgrade::ARMOR: return static_cast<float>(TierProduct(nTier, stTank.nHP));
    case PartsUpgrade::ENGINE: return stTank.fMoveSpeed;
    default: return 0.0f;
    }
}

int32_t GetBaseCost(int32_t nParts)
{
    switch (nParts) {
    case PartsUpgrade::CANNON: return PartsUpCost::CANNON_COST;
    case PartsUpgrade::TURRET: return PartsUpCost::TURRET_COST;
    case PartsUpgrade::ARMOR: return PartsUpCost::ARMOR_COST;
    case PartsUpgrade::ENGINE: return PartsUpCost::ENGINE_COST;
    default: return 0;
    }
}

float GetCostRate(int32_t nTier)
{
    switch (nTier) {
    case 1: return PartsUpCost::TIER1_RATE;
    case 2: return PartsUpCost::TIER2_RATE;
    case 3: return PartsUpCost::TIER3_RATE;
    case 4: return PartsUpCost::TIER4_RATE;
    case 5: return PartsUpCost::TIER5_RATE;
    default: return 0.0f;
    }
}

// Rows by tier 1..5, columns by part.
constexpr float kRates[5][PartsUpgrade::PARTS_COUNT] = {
    {PartsUpRule::CANNON_TIER1, PartsUpRule::TURRET_TIER1, PartsUpRule::ARMOR_TIER1, PartsUpRule::ENGINE_TIER1},
    {PartsUpRule::CANNON_TIER2, PartsUpRule::TURRET_TIER2, PartsUpRule::ARMOR_TIER2, PartsUpRule::ENGINE_TIER2},
    {PartsUpRule::CANNON_TIER3, PartsUpRule::TURRET_TIER3, PartsUpRule::ARMOR_TIER3, PartsUpRule::ENGINE_TIER3},
    {PartsUpRule::CANNON_TIER4, PartsUpRule::TURRET_TIER4, PartsUpRule::ARMOR_TIER4, PartsUpRule::ENGINE_TIER4},
    {PartsUpRule::CANNON_TIER5, PartsUpRule::TURRET_TIER5, PartsUpRule::ARMOR_TIER5, PartsUpRule::ENGINE_TIER5},
};

}  // namespace

float PartsUpgrade::GetRate(int32_t nTier, int32_t nParts)
{
    // Must come before the table access, since tier 0 would read row -1.
    if (nTier < 1 || nTier > MAX_TIER || nParts < 0 || nParts >= PARTS_COUNT)
        return 0.0f;
    return kRates[nTier - 1][nParts];
}

float PartsUpgrade::GetAbility(const TankStats& stTank, int32_t nTier, int32_t nParts, int32_t nPartsLevel)
{
    // Level 1 multiplies zero times and gives the plain base; level 3 multiplies twice. With a
    // rate of 0 the base therefore survives at level 1 and turns to 0 from level 2.
    return Compound(GetBase(stTank, nTier, nParts), GetRate(nTier, nParts), std::max(0, nPartsLevel - 1));
}

int32_t PartsUpgrade::GetCost(int32_t nTier, int32_t nParts, int32_t nPartsLevel)
{
    // Unlike GetAbility, the level is not lowered by one: going from level 1 to 2 already applies
    // the rate once.
    return TruncateToInt(
        Compound(static_cast<float>(GetBaseCost(nParts)), GetCostRate(nTier), std::max(0, nPartsLevel)));
}

int32_t PartsUpgrade::GetPieceFactor(int32_t nTier, bool bOwned)
{
    if (nTier < 1 || nTier > MAX_TIER)
        return bOwned ? 2 : 1;
    // Tier 3 gives 1 << 2 = 4, or 8 when owned; at tier 5 the owned factor would be 32 and is held
    // at 16.
    const int32_t nFactor = 1 << (nTier - 1);
    return bOwned ? std::min(nFactor * 2, 16) : nFactor;
}

int32_t PartsUpgrade::GetPiecesNeeded(int32_t nCatalogPiece, int32_t nTier, bool bOwned)
{
    // A negative count (a damaged table) must never turn a removal into a gift.
    return std::max(0, TierProduct(GetPieceFactor(nTier, bOwned), nCatalogPiece));
}

float PartsUpgrade::GetPieceFill(int32_t nHeld, int32_t nNeeded)
{
    // Also keeps the division below from dividing by zero.
    if (nNeeded <= 0)
        return 1.0f;
    return std::clamp(static_cast<float>(nHeld) / static_cast<float>(nNeeded), 0.0f, 1.0f);
}

int32_t PartsUpgrade::TruncateToInt(float fValue)
{
    // Tested first because a NaN fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(fValue))
        return 0;
    // As a float this constant rounds up to 2147483648, the first value too large for int32, so >=
    // stops exactly what the cast cannot hold.
    if (fValue >= 2147483647.0f)
        return std::numeric_limits<int32_t>::max();
    if (fValue <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(fValue);
}

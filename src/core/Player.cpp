/*
 * Fills a tank slot from a catalogue row and changes its level, pieces and part levels within
 * their limits. SetPlayer derives attack and hit points from the row's tier through TierProduct
 * and TruncateToInt, so oversized values stop at the int32 ends. The level methods change only the
 * level itself and do not recompute those stats.
 */
#include "core/Player.h"

#include "core/ArrayIndex.h"
#include "core/TankData.h"

#include <algorithm>
#include <limits>

namespace {
// Multiplies in 64 bits so the product cannot overflow before the clamp: 5 * 500,000,000 becomes
// 2,147,483,647.
int32_t TierProduct(int32_t nTier, int32_t nValue)
{
    const int64_t p = int64_t{nTier} * nValue;
    return static_cast<int32_t>(std::clamp<int64_t>(p, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t TruncateToInt(float f)
{
    // Truncates toward zero; values past the int range stop at its ends.
    if (!(f == f))
        return 0;
    // As a float this constant is 2147483648, hence >=: the next lower float, 2147483520, still
    // fits the cast.
    if (f >= 2147483647.0f)
        return std::numeric_limits<int32_t>::max();
    if (f <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}
}  // namespace

void Player::SetPlayer(const TankStats& stTank)
{
    m_nID = stTank.nID;
    m_nLevel = stTank.nLevel;
    m_nExp = 0;
    const int32_t nTier = stTank.nLevel;
    // Tier 3 with attack 25 gives 75 * 0.75 = 56.25, stored as 56.
    m_nAttack = TruncateToInt(static_cast<float>(TierProduct(nTier, stTank.nAttack)) * 0.75f);
    m_fAccuracy = stTank.fAccuracy;
    m_nHP = TruncateToInt(static_cast<float>(TierProduct(nTier, stTank.nHP)));
    m_fMoveSpeed = stTank.fMoveSpeed;
    m_fFireSpeed = stTank.fFireSpeed;
}

// Goes from 4 to 5 and stays at 5; a level already above MAX_TIER, say 7, is kept rather than
// lowered.
void Player::SetLevelUp() { m_nLevel = std::min(SaturatingAdd(m_nLevel, 1), std::max(m_nLevel, MAX_TIER)); }

void Player::AddPiece(int32_t nPiece) { m_nPiece = SaturatingAdd(m_nPiece, nPiece); }

bool Player::RemovePiece(int32_t nPiece)
{
    if (m_nPiece < nPiece)
        return false;
    m_nPiece = SaturatingSub(m_nPiece, nPiece);
    return true;
}

int32_t Player::GetPartsLevel(int32_t nIndex) const { return ValueAt(m_nPartsLevel, nIndex, "Player::m_nPartsLevel"); }

bool Player::AddPartsLevel(int32_t nIndex)
{
    int32_t* level = ElementAt(m_nPartsLevel, nIndex, "Player::m_nPartsLevel");
    if (!level || *level >= MAX_PARTS_LEVEL)
        return false;
    ++*level;
    return true;
}

void Player::InitPartsLevel(int32_t nIndex)
{
    if (int32_t* level = ElementAt(m_nPartsLevel, nIndex, "Player::m_nPartsLevel"))
        *level = 1;
}

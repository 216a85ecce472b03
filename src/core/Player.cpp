/*
 * Sets up and changes one tank's record: its catalogue stats, tier, pieces and part levels. Stats
 * come from PartsUpgrade, and the counters change through saturating helpers so they stop at the
 * int32 limits. Part levels are reached by a checked index.
 */
#include "core/Player.h"

#include "core/ArrayIndex.h"
#include "core/PartsUpgrade.h"
#include "core/TankData.h"

#include <algorithm>

void Player::SetPlayer(const TankStats& stTank)
{
    m_nID = stTank.nID;
    m_nLevel = stTank.nLevel;
    m_nExp = 0;
    const int32_t nTier = stTank.nLevel;
    // Attack and hit points are whole numbers, so the float result is cut toward zero.
    m_nAttack = PartsUpgrade::TruncateToInt(GetPartsLevelUpAbility(stTank, nTier, PartsUpgrade::CANNON, 1));
    m_fAccuracy = GetPartsLevelUpAbility(stTank, nTier, PartsUpgrade::TURRET, 1);
    m_nHP = PartsUpgrade::TruncateToInt(GetPartsLevelUpAbility(stTank, nTier, PartsUpgrade::ARMOR, 1));
    m_fMoveSpeed = GetPartsLevelUpAbility(stTank, nTier, PartsUpgrade::ENGINE, 1);
    m_fFireSpeed = stTank.fFireSpeed;
}

float Player::GetPartsLevelUpAbility(const TankStats& stTank, int32_t nTier, int32_t nParts, int32_t nPartsLevel)
{
    return PartsUpgrade::GetAbility(stTank, nTier, nParts, nPartsLevel);
}

// Tier 3 becomes 4 and tier 5 stays 5; a tier already above the cap, such as 7, is kept and not
// pulled down to 5.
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
    // Covers both an index with no element and a part already at the top level; neither changes
    // anything.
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

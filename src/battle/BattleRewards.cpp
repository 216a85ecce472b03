/*
 * Computes the result screen's figures and texts and applies a battle's outcome to the account.
 * The text functions build on the number functions, so the amounts shown come from the same
 * clamped products. Credit adds on every call and so belongs once per battle, while repeating
 * KeepDayRecord with the same data changes nothing.
 */
#include "battle/BattleRewards.h"

#include "core/Account.h"
#include "core/PlayData.h"

#include <algorithm>
#include <limits>

namespace BattleRewards {

namespace {

int32_t Held(int64_t nValue)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(nValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// 2 hits in 3 shots give 200 / 3 = 66.
int32_t HitRate(int32_t nHit, int32_t nShoot) { return Held(int64_t{nHit} * 100 / std::max<int64_t>(nShoot, 1)); }

std::string HitsText(int32_t nHit, int32_t nShoot)
{
    return std::to_string(nHit) + "/" + std::to_string(nShoot) + " (" + std::to_string(HitRate(nHit, nShoot)) + "%)";
}

int32_t Times(int32_t nBase, int32_t nFactor) { return Held(int64_t{nBase} * nFactor); }

int32_t TripleFactor(bool bDouble) { return bDouble ? 6 : 3; }

std::string OpenedLine(int32_t nBase, bool bDouble)
{
    std::string line = std::to_string(nBase);
    if (bDouble)
        line += " (2X) : " + std::to_string(Times(nBase, 2));
    return line;
}

std::string TripledLine(int32_t nBase, bool bDouble)
{
    // A base of 50 with the double drop reads "50 (2X) : 100 ( 3X ) : 300".
    return OpenedLine(nBase, bDouble) + " ( 3X ) : " + std::to_string(Times(nBase, TripleFactor(bDouble)));
}

void AdvanceFrontier(Account& account, int32_t nStage)
{
    // Replaying an earlier mission leaves the frontier alone.
    if (nStage == account.m_nDay)
        account.m_nDay = std::min(account.m_nDay + 1, kFrontierEnd);
}

void KeepDayRecord(Account& account, const PlayData& play)
{
    // Each field is raised separately, so one record may mix several battles.
    account.m_nScore = std::max(account.m_nScore, play.m_nScore);
    account.m_nWave = std::max(account.m_nWave, play.m_nWave);
    account.m_nKills = std::max(account.m_nKills, play.m_nKills);
    account.m_nTime = std::max(account.m_nTime, play.m_nTime);
}

void Credit(Account& account, const PlayData& play)
{
    account.AddGold(play.m_nGolds);
    account.AddFreeCash(play.m_nGems);
    if (play.m_nScore > account.GetHighScore())
        account.SetHighScore(play.m_nScore);
}

}  // namespace BattleRewards

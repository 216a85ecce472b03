#pragma once
// The result screen's arithmetic, apart from its widgets: the hit rate, the reward lines with their
// double and triple amounts, the campaign frontier, the wave mode's day record and the credit on exit.
// Amounts are worked in 64 bits and held at the int32 range, so a reward at an account's ceiling reads
// and credits as the ceiling rather than wrapping.
#include <cstdint>
#include <string>

class Account;
class PlayData;

namespace BattleRewards {

// The last campaign mission's index is 79: a frontier of 80 means every mission is won.
inline constexpr int32_t kFrontierEnd = 80;

// Hits in every hundred shots, truncated; 0 shots count as 1.
int32_t HitRate(int32_t nHit, int32_t nShoot);
// "h/s (p%)".
std::string HitsText(int32_t nHit, int32_t nShoot);

// Base x n, held within int32.
int32_t Times(int32_t nBase, int32_t nFactor);

// The amount lines as the result opens: the base, with " (2X) : " and the double when bDouble.
std::string OpenedLine(int32_t nBase, bool bDouble);
// The lines after a watched video: the base, " (2X) : " and the double when bDouble, then
// " ( 3X ) : " and base x 6 with the double drop, base x 3 without.
std::string TripledLine(int32_t nBase, bool bDouble);
// The factor a watched video gives the base: 6 with the double drop, 3 without.
int32_t TripleFactor(bool bDouble);

// A won campaign mission that was the frontier moves it on by one, never past kFrontierEnd.
void AdvanceFrontier(Account& account, int32_t nStage);
// Wave mode: each of score, wave, kills and time the battle reached at least is kept.
void KeepDayRecord(Account& account, const PlayData& play);
// The exit's credit: gold and free cash (the account's ceilings apply), and the high score when beaten.
void Credit(Account& account, const PlayData& play);

}  // namespace BattleRewards

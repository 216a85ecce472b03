/*
 * Turns a campaign progress into what the battle menu shows, and button names into indices. These
 * functions keep no state. CampaignPulse does: each Step advances its two timers and the tint, and
 * returns the arrow moves of that frame.
 */
#include "lobby/BattleSelection.h"

#include "core/SpriteNames.h"

#include <algorithm>
#include <charconv>

BattleSelection::MissionInfo BattleSelection::GetMissionInfo(int32_t nStage)
{
    MissionInfo info;
    if (nStage < 0)
        return info;
    // Progress 25 gives campaign 2, arrow 1 and mission 25 - 20 + 1 = 6. The clamp turns 80 into
    // 79, which keeps the picture index within 0 to 3.
    nStage = std::min(nStage, LAST_MISSION);
    info.nCampaign = nStage / MISSIONS + 1;
    info.nArrow = nStage / MISSIONS;
    info.nMission = nStage - MISSIONS * info.nArrow + 1;
    info.strPicture = mg::sprite::Campaigns[static_cast<size_t>(info.nArrow)];
    return info;
}

BattleSelection::BoardEntry BattleSelection::GetBoardEntry(int32_t nStage, int32_t nCampaign, int32_t i)
{
    const int32_t nOpen = std::clamp(nStage - MISSIONS * nCampaign, 0, MISSIONS);
    if (i < nOpen)
        return {true, Mark::Check};
    // At progress 25, campaign 1 has nOpen 5: entries 0 to 4 are checked and 5 is the frontier. At
    // progress 5 its nOpen is clamped to 0, and only the last test keeps entry 0 locked.
    if (i == nOpen && nOpen < MISSIONS && nStage >= nOpen + MISSIONS * nCampaign)
        return {true, Mark::None};
    return {};
}

namespace {

int32_t TrailingNumber(std::string_view strName, std::string_view strPrefix)
{
    if (!strName.starts_with(strPrefix))
        return -1;
    const std::string_view digits = strName.substr(strPrefix.size());
    int32_t n = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return ec == std::errc() && end == digits.data() + digits.size() ? n : -1;
}

}  // namespace

int32_t BattleSelection::MissionOfButton(std::string_view strName)
{
    // The length test asks for two digits: "btn_Mission_07" gives 6, "btn_Mission_7" falls back to
    // 0.
    const int32_t n =
        strName.size() == std::string_view("btn_Mission_01").size() ? TrailingNumber(strName, "btn_Mission_") : -1;
    return n >= 1 && n <= MISSIONS ? n - 1 : 0;
}

int32_t BattleSelection::IndexOfButton(std::string_view strName, std::string_view strPrefix)
{
    const int32_t n = strName.size() == strPrefix.size() + 1 ? TrailingNumber(strName, strPrefix) : -1;
    return n >= 1 && n <= 4 ? n - 1 : -1;
}

std::array<float, 4> CampaignPulse::Step(float fDeltaTime)
{
    m_fMissionArrowBlink += 2.0f * fDeltaTime;
    if (m_fMissionArrowBlink > 1.0f)
        m_fMissionArrowBlink = 0;
    const bool bRaised = m_fMissionArrowBlink < 0.5f;
    std::array<float, 4> moves{};
    for (size_t i = 0; i < moves.size(); ++i) {
        // A move is given only when the state flips, so the moves add up to 0 or 5 and the arrows
        // do not drift.
        if (m_bMissionArrowBlink[i] != bRaised)
            moves[i] = bRaised ? ARROW_STEP : -ARROW_STEP;
        m_bMissionArrowBlink[i] = bRaised;
    }

    const float fStep = (m_bCampaignBlink ? -1.5f : 1.5f) * fDeltaTime;
    m_fCampaignBlink += fStep;
    // Each factor is the distance from the starting tint to white, such as 1 - 0.72 = 0.28.
    m_fCampaignButtonColorR += fStep * 0.28f;
    m_fCampaignButtonColorG += fStep * 0.36f;
    m_fCampaignButtonColorB += fStep * 0.52f;
    if (!m_bCampaignBlink && m_fCampaignBlink > 1.0f) {
        m_fCampaignBlink = 1.0f;
        m_bCampaignBlink = true;
    } else if (m_bCampaignBlink && m_fCampaignBlink < 0.0f) {
        m_fCampaignBlink = 0;
        m_bCampaignBlink = false;
    }
    return moves;
}

#pragma once
// The battle menu's rules, apart from its widgets: which campaigns, missions and maps are open for a
// campaign progress, what the mission info shows, and the campaign tab's pulse (button tint and arrow
// bob). Missions are indexed 0..79: index s is mission s % 20 + 1 of campaign s / 20.
#include <array>
#include <cstdint>
#include <string_view>

struct BattleSelection {
    static constexpr int32_t CAMPAIGNS = 4;
    static constexpr int32_t MISSIONS = 20;  // per campaign
    static constexpr int32_t MAPS = 4;
    static constexpr int32_t LAST_MISSION = CAMPAIGNS * MISSIONS - 1;

    // The progress as the menu reads it: a negative one reads as none cleared.
    static int32_t Progress(int32_t nDay) { return nDay < 0 ? 0 : nDay; }
    // Campaign k opens with 20·k cleared missions (campaign 0 always).
    static bool IsCampaignOpen(int32_t nStage, int32_t nCampaign) { return nStage >= MISSIONS * nCampaign; }
    // Map k opens with campaign k.
    static bool IsMapOpen(int32_t nStage, int32_t nMap)
    {
        return nMap >= 0 && nMap < MAPS && IsCampaignOpen(nStage, nMap);
    }

    // Campaign number c, mission number m (0 for a negative stage), the arrow shown (-1 none) and
    // the info picture (empty: left as it is). A stage past the last mission shows the last one.
    struct MissionInfo {
        int32_t nCampaign = 0, nMission = 0, nArrow = -1;
        std::string_view strPicture;
    };
    static MissionInfo GetMissionInfo(int32_t nStage);

    // One entry of a campaign's board.
    enum class Mark { Lock, Check, None };
    struct BoardEntry {
        bool bEnabled = false;
        Mark eMark = Mark::Lock;
    };
    // Entry i (0..19) of campaign nCampaign's board at progress nStage: cleared ones are checked and
    // can be replayed, the frontier is open without a mark, the rest locked.
    static BoardEntry GetBoardEntry(int32_t nStage, int32_t nCampaign, int32_t i);
    // The campaign the start button may play on this board: not a locked one.
    static bool CanStartFromBoard(int32_t nStage, int32_t nCampaign) { return nStage / MISSIONS >= nCampaign; }
    // "btn_Mission_01".."btn_Mission_20" give 0..19; any other name 0.
    static int32_t MissionOfButton(std::string_view strName);
    // "<prefix>1".."<prefix>4" give 0..3; any other name -1.
    static int32_t IndexOfButton(std::string_view strName, std::string_view strPrefix);
};

// The campaign tab's pulse, stepped every frame while the tab is up: the four campaign buttons'
// tint travels between (0.72, 0.64, 0.48) and white in two thirds of a second each way, and the
// mission arrows bob by 5 units twice a second.
struct CampaignPulse {
    static constexpr float ARROW_STEP = 5.0f;

    // The arrows' moves of this step: +5 entering the raised state, -5 entering the lowered one.
    std::array<float, 4> Step(float fDeltaTime);

    float m_fCampaignButtonColorR = 0.72f, m_fCampaignButtonColorG = 0.64f, m_fCampaignButtonColorB = 0.48f;
    float m_fCampaignBlink = 0;
    bool m_bCampaignBlink = false;  // darkening
    float m_fMissionArrowBlink = 0;
    std::array<bool, 4> m_bMissionArrowBlink{};  // raised
};

#pragma once
// The battle menu: the campaign tab (four campaigns of twenty missions, picked on a mission board),
// the start tab (the endless wave mode on four maps) and the rank tab (LobbyRanking draws the board),
// with the mercenary team and the double-drop toggle on both battle tabs. The start button pays for
// a battle and hands over to the loading scene; with the double drop on it pays only once the video
// has been watched (OnReward).
#include "lobby/BattleSelection.h"
#include "lobby/LineupSlots.h"
#include "lobby/LobbyMenu.h"

#include <array>
#include <cstdint>

namespace mg {
class Button;
class Label;
class SceneManager;
class Sprite;
class Toggle;
}  // namespace mg

class LobbyBattleMenu : public LobbyMenu {
public:
    explicit LobbyBattleMenu(LobbyContext& context) : LobbyMenu(context, "m_menuBattle", LOBBY_STATUS::e_BATTLE) {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    void Init() override;
    // On the campaign tab, in campaign mode, the toggles set from the account.
    void Open() override;
    void Update() override { UpdateCampaignUI(); }
    void OnLanguage() override;
    // The granted double-drop video starts the battle it was asked for.
    void OnReward(ADS_REWARD eReward) override;

    void OnPressBattleButton();
    void OnPressBattleSubTab(mg::GameObject& Button);
    // Forgets the picked mission; campaign locks and the frontier mission's info.
    void SetCampaignUI();
    // The info label, title and picture of mission nStage, and its campaign's arrow; with
    // bSelectStageComment the "Mission c-mm" head line.
    void SetCampaignSelectInfo(int32_t nStage, bool bSelectStageComment);
    // "btn_CampaignSelect1".."4".
    void OnPressMissionBoardOpen(mg::GameObject& Button);
    // "btn_Mission_01".."20".
    void OnPressMissionSelect(mg::GameObject& Button);
    void OnPressMissionBoardClose();
    // Map names, locks and the selected map's mark.
    void SetUltimateBattleUI();
    // "btn_MapSelect1".."4": a locked map answers with a notice.
    void OnPressBattleMapSelect(mg::GameObject& Button);
    // Both double-drop toggles take the account's last choice; their captions are relabelled.
    void SetSelectWorld();
    // Only the captions, in the account's language.
    void SetSelectWorldLabels();
    void OnPressStartButton();
    // Every frame on the campaign tab: the arrows bob and the campaign buttons pulse.
    void UpdateCampaignUI();
    // The costs and the selection of the battle (one stamina, mercenary fuel or hires, the equipped
    // consumables), then the save. False, with nothing taken, when the mode is neither battle mode.
    bool PayBattle();

    // Lobby state of the campaign tab.
    int32_t m_nSelectCampaign = 0;
    bool m_bSelectStage = false;
    int32_t m_nStage = 0;  // the picked mission
    CampaignPulse m_Pulse;
    // What the mission info shows, for a language switch.
    int32_t m_nInfoStage = 0;
    bool m_bInfoComment = true;
    // A battle is paid for and the loading scene asked for: further start presses do nothing.
    bool m_bBattleStarted = false;
    // A start with the double drop asked for its video; its grant starts the battle.
    bool m_bDoubleDropAsked = false;

    mg::Ref<mg::GameObject> m_objBattleCampaignTab, m_objBattleStartTab, m_objBattleRankTab;
    mg::Ref<mg::Button> m_ibBattleCampaignTab, m_ibBattleStartTab, m_ibBattleRankTab;
    mg::Ref<mg::Toggle> m_tgItemDrop, m_tgItemDropCamp;
    mg::Ref<mg::Label> m_lbItemDrop, m_lbItemDropCamp;

    std::array<mg::Ref<mg::Sprite>, BattleSelection::CAMPAIGNS> m_sprCampaignButton, m_sprCampaignLock,
        m_sprMissionArrow;
    mg::Ref<mg::GameObject> m_objMissionBoard;
    std::array<mg::Ref<mg::Button>, BattleSelection::MISSIONS> m_btnMission;
    std::array<mg::Ref<mg::Sprite>, BattleSelection::MISSIONS> m_sprMissionPic, m_sprMissionCheck;
    std::array<mg::Ref<mg::Label>, BattleSelection::MISSIONS> m_lbMissionName;
    mg::Ref<mg::Label> m_lbMissionTitle, m_lbMissionInfo;
    mg::Ref<mg::Sprite> m_sprMissionInfoPic;
    mg::Ref<mg::Button> m_btnCampaignStart;

    std::array<mg::Ref<mg::Button>, BattleSelection::MAPS> m_btnBattleSelect;
    std::array<mg::Ref<mg::Sprite>, BattleSelection::MAPS> m_sprBattleSelectLock;
    std::array<mg::Ref<mg::Label>, BattleSelection::MAPS> m_lbBattleName;

    LineupSlots m_TeamCamp;  // "m_sprTeamCampPic_<k>", "m_lbTeamCampName_<k>", "m_lbTeamCampTier_<k>"
    LineupSlots m_Team;      // "m_sprTeamPic_<k>", "m_lbTeamName_<k>", "m_lbTeamTier_<k>"

private:
    // Map locks and the selection mark.
    void SetBattleSelectMarks();
    // The picked mission's entry stands out on its board.
    void MarkPickedMission();
    // The frontier mission, or the last one once all are cleared.
    int32_t FrontierStage() const;
    void Notice(int32_t nText);

    mg::SceneManager* m_Scenes = nullptr;  // a menu is no component: taken in Init
};

/*
 * Lets the player choose a campaign mission or a wave-mode map, then charges for the battle and
 * starts it. The tabs set the battle mode, the mission board and map buttons set what will be
 * played, and OnPressStartButton checks stamina and takes one of two ways on. Without the double
 * drop it pays at once and shows an interstitial; with it, a rewarded video plays first and
 * OnReward pays. Both meet in PayBattle, which takes the costs, prepares the play data and saves.
 * m_bBattleStarted then blocks a second start.
 */
#include "lobby/LobbyBattleMenu.h"

#include "core/Account.h"
#include "core/DataManager.h"
#include "core/SpriteNames.h"
#include "lobby/LobbyAds.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyTabs.h"
#include "lobby/LobbyText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using lobby::SetEnabled;
using lobby::SetShown;
using lobby::SetText;
using B = LobbyBattleMenu;

// The three campaign rows are bases to which a campaign number from 1 is added: campaign 2 has its
// name at 4012, its map at 4022 and its brief at 4032. The bases lie 10 apart, so a number of 10
// would run into the next group.
struct Text {
    static constexpr int32_t NO_STAMINA = 1001;
    static constexpr int32_t ITEM_DROP = 1035;
    static constexpr int32_t TITLE = 4001;
    static constexpr int32_t MISSION = 4002;
    static constexpr int32_t OPERATION = 4003;
    static constexpr int32_t BATTLEFIELD = 4004;
    static constexpr int32_t MAP_LOCKED = 4005;
    static constexpr int32_t CAMPAIGN_NAME = 4010;   // + campaign number
    static constexpr int32_t CAMPAIGN_MAP = 4020;    // + campaign number; also the wave-mode maps
    static constexpr int32_t CAMPAIGN_BRIEF = 4030;  // + campaign number
};

// Goes into the play data's m_fLoading when an interstitial precedes the battle; the video path
// sets 0 instead.
constexpr float LOADING_AFTER_INTERSTITIAL = 0.7f;
// A locked mission's picture, greyed.
constexpr glm::vec4 LOCKED_TINT(0.45f, 0.45f, 0.45f, 1.0f);

const LobbyField<B> kFields[] = {
    {&B::m_objBattleCampaignTab, "m_objBattleCampaignTab"},
    {&B::m_objBattleStartTab, "m_objBattleStartTab"},
    {&B::m_objBattleRankTab, "m_objBattleRankTab"},
    {&B::m_ibBattleCampaignTab, "ib_BattleCampaign"},
    {&B::m_ibBattleStartTab, "ib_BattleStart"},
    {&B::m_ibBattleRankTab, "ib_BattleRank"},
    {&B::m_tgItemDrop, "m_tgItemDrop"},
    {&B::m_tgItemDropCamp, "m_tgItemDropCamp"},
    {&B::m_lbItemDrop, "m_lbItemDrop"},
    {&B::m_lbItemDropCamp, "m_lbItemDropCamp"},
    {&B::m_objMissionBoard, "m_objMissionBoard"},
    {&B::m_lbMissionTitle, "m_lbMissionTitle"},
    {&B::m_lbMissionInfo, "m_lbMissionInfo"},
    {&B::m_sprMissionInfoPic, "m_sprMissionInfoPic"},
    {&B::m_btnCampaignStart, "m_btnCampaignStart"},
};

// The order is fixed by the indices passed to OpenLobbyTab: 0 for the campaign, 1 for the wave
// mode, 2 for the ranking.
const LobbyTab<B> kTabs[] = {
    {&B::m_objBattleCampaignTab, &B::m_ibBattleCampaignTab},
    {&B::m_objBattleStartTab, &B::m_ibBattleStartTab},
    {&B::m_objBattleRankTab, &B::m_ibBattleRankTab},
};

// Buttons of a group share one handler, which tells them apart by the object's name. A renamed
// button therefore has to change here, in Bind and where its name is read.
constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&B::OnPressBattleButton>("btn_BattleButton", "m_menuTop"),
    LobbyPress<&B::OnPressBattleSubTab>("ib_BattleCampaign"),
    LobbyPress<&B::OnPressBattleSubTab>("ib_BattleStart"),
    LobbyPress<&B::OnPressBattleSubTab>("ib_BattleRank"),
    LobbyPress<&B::OnPressMissionBoardOpen>("btn_CampaignSelect1"),
    LobbyPress<&B::OnPressMissionBoardOpen>("btn_CampaignSelect2"),
    LobbyPress<&B::OnPressMissionBoardOpen>("btn_CampaignSelect3"),
    LobbyPress<&B::OnPressMissionBoardOpen>("btn_CampaignSelect4"),
    LobbyPress<&B::OnPressMissionBoardClose>("btn_MissionBoardClose"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_01"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_02"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_03"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_04"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_05"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_06"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_07"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_08"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_09"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_10"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_11"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_12"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_13"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_14"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_15"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_16"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_17"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_18"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_19"),
    LobbyPress<&B::OnPressMissionSelect>("btn_Mission_20"),
    LobbyPress<&B::OnPressBattleMapSelect>("btn_MapSelect1"),
    LobbyPress<&B::OnPressBattleMapSelect>("btn_MapSelect2"),
    LobbyPress<&B::OnPressBattleMapSelect>("btn_MapSelect3"),
    LobbyPress<&B::OnPressBattleMapSelect>("btn_MapSelect4"),
    LobbyPress<&B::OnPressStartButton>("m_btnCampaignStart"),
    LobbyPress<&B::OnPressStartButton>("btn_StartButton"),
};

// Pads to two digits, so 3 becomes "03" and matches the mission buttons' names.
std::string D2(int32_t n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// Takes an index from 0 while the names count from 1: index 0 is "btn_Mission_01".
std::string MissionButton(int32_t i) { return "btn_Mission_" + D2(i + 1); }

void SetSprite(const mg::Ref<mg::Sprite>& sprite, std::string_view strName)
{
    if (sprite)
        sprite->SetSpriteName(std::string(strName));
}

}  // namespace

void LobbyBattleMenu::Bind(LobbyBinder& binder)
{
    binder.Bind(*this, kFields);
    // One loop over the campaigns also binds the map buttons and the line-up rows of both tabs.
    // Parents count from 1 and their children from 0, so for k = 0 the path is
    // "btn_CampaignSelect1/m_sprCampaignButton_0".
    for (int32_t k = 0; k < BattleSelection::CAMPAIGNS; ++k) {
        const size_t s = static_cast<size_t>(k);
        const std::string strIndex = std::to_string(k), strButton = "btn_CampaignSelect" + std::to_string(k + 1) + "/";
        binder.Bind(m_sprCampaignButton[s], strButton + "m_sprCampaignButton_" + strIndex);
        binder.Bind(m_sprCampaignLock[s], strButton + "m_sprCampaignLock_" + strIndex);
        binder.Bind(m_sprMissionArrow[s], strButton + "m_sprMissionArrow_" + strIndex);
        const std::string strMap = "btn_MapSelect" + std::to_string(k + 1);
        binder.Bind(m_btnBattleSelect[s], strMap);
        binder.Bind(m_sprBattleSelectLock[s], strMap + "/m_sprBattleSelectLock_" + strIndex);
        binder.Bind(m_lbBattleName[s], strMap + "/NameBand/m_lbBattleName_" + strIndex);
        binder.Bind(m_TeamCamp.m_sprPic[s], "m_sprTeamCampPic_" + strIndex);
        binder.Bind(m_TeamCamp.m_lbName[s], "m_lbTeamCampName_" + strIndex);
        binder.Bind(m_TeamCamp.m_lbTier[s], "m_lbTeamCampTier_" + strIndex);
        binder.Bind(m_Team.m_sprPic[s], "m_sprTeamPic_" + strIndex);
        binder.Bind(m_Team.m_lbName[s], "m_lbTeamName_" + strIndex);
        binder.Bind(m_Team.m_lbTier[s], "m_lbTeamTier_" + strIndex);
    }
    for (int32_t i = 0; i < BattleSelection::MISSIONS; ++i) {
        const size_t s = static_cast<size_t>(i);
        const std::string strButton = MissionButton(i), strIndex = std::to_string(i);
        binder.Bind(m_btnMission[s], strButton);
        binder.Bind(m_sprMissionPic[s], strButton + "/m_sprMissionPic_" + strIndex);
        binder.Bind(m_sprMissionCheck[s], strButton + "/m_sprMissionCheck_" + strIndex);
        binder.Bind(m_lbMissionName[s], strButton + "/m_lbMissionName_" + strIndex);
    }
}

std::span<const LobbyRoute> LobbyBattleMenu::Routes() const { return kRoutes; }

void LobbyBattleMenu::Init() { m_Scenes = &mg::Registry::Current().Get<mg::SceneManager>(); }

// The menu opens on the campaign tab with the campaign mode set, whatever was played last.
// SetCampaignUI also refreshes the progress that the map locks of the other tab are judged by.
void LobbyBattleMenu::Open()
{
    OpenLobbyTab(*this, kTabs, 0);
    SetCampaignUI();
    Context().GetData().m_nBattleMode = BattleMode::CAMPAIGN;
    SetSelectWorld();
}

// Repeats the texts with the arguments remembered from the last SetCampaignSelectInfo call, so the
// shown mission stays the same in the new language. The drop captions are renewed in any menu, the
// rest just while this one is open.
void LobbyBattleMenu::OnLanguage()
{
    SetSelectWorldLabels();
    if (Context().GetLobbyStatus() != LOBBY_STATUS::e_BATTLE)
        return;
    SetCampaignSelectInfo(m_nInfoStage, m_bInfoComment);
    for (int32_t k = 0; k < BattleSelection::MAPS; ++k)
        SetText(m_lbBattleName[static_cast<size_t>(k)], GetLobbyText(Text::CAMPAIGN_MAP + 1 + k));
}

void LobbyBattleMenu::OnPressBattleButton()
{
    // When the menu is not entered, the two line-ups are left as they were.
    if (!EnterMenu())
        return;
    DataManager& data = Context().GetData();
    m_TeamCamp.Show(data.GetAccount(), data.GetTankData());
    m_Team.Show(data.GetAccount(), data.GetTankData());
}

void LobbyBattleMenu::OnPressBattleSubTab(mg::GameObject& Button)
{
    DataManager& data = Context().GetData();
    if (Button.Name() == "ib_BattleCampaign") {
        OpenLobbyTab(*this, kTabs, 0);
        SetCampaignUI();
        data.m_nBattleMode = BattleMode::CAMPAIGN;
    } else if (Button.Name() == "ib_BattleStart") {
        OpenLobbyTab(*this, kTabs, 1);
        SetUltimateBattleUI();
        // The ranking tab below sets no mode, so a start after visiting it still uses the mode
        // chosen before.
        data.m_nBattleMode = BattleMode::ULTIMATE;
    } else if (Button.Name() == "ib_BattleRank") {
        // The board itself is LobbyRanking's, on the same press.
        OpenLobbyTab(*this, kTabs, 2);
    }
    Context().PlayClip(&LobbySounds::m_acUI_Tab);
}

// The mission played when none was picked: the player's progress, held to the last mission once it
// has gone past it.
int32_t LobbyBattleMenu::FrontierStage() const
{
    return std::min(Context().GetData().GetPlayData().m_nStage, BattleSelection::LAST_MISSION);
}

// Drops any earlier pick and works the progress out again from the account's day. That is needed
// because PayBattle writes the mission to be played into the same m_nStage; after a replay of an
// early mission, the locks and the board would otherwise be judged by that mission.
void LobbyBattleMenu::SetCampaignUI()
{
    m_bSelectStage = false;
    m_nStage = 0;
    PlayData& play = Context().GetData().GetPlayData();
    play.m_nStage = BattleSelection::Progress(Context().GetAccount().m_nDay);
    SetShown(m_objMissionBoard, false);
    for (int32_t k = 0; k < BattleSelection::CAMPAIGNS; ++k)
        SetShown(m_sprCampaignLock[static_cast<size_t>(k)], !BattleSelection::IsCampaignOpen(play.m_nStage, k));
    SetCampaignSelectInfo(play.m_nStage, true);
}

void LobbyBattleMenu::SetCampaignSelectInfo(int32_t nStage, bool bSelectStageComment)
{
    // Kept for OnLanguage and for the closing of the board, which both show the same information
    // again.
    m_nInfoStage = nStage;
    m_bInfoComment = bSelectStageComment;
    for (const auto& arrow : m_sprMissionArrow)
        SetShown(arrow, false);
    const BattleSelection::MissionInfo info = BattleSelection::GetMissionInfo(nStage);
    // A negative arrow index means no arrow is lit, and the picture shown before stays.
    if (info.nArrow >= 0) {
        SetShown(m_sprMissionArrow[static_cast<size_t>(info.nArrow)], true);
        SetSprite(m_sprMissionInfoPic, info.strPicture);
    }
    // Integer division truncates towards zero, so a stage of -1 gives 0 + 1 and the texts of
    // campaign 1 are used.
    const int32_t c = nStage < 0 ? nStage / BattleSelection::MISSIONS + 1 : info.nCampaign;
    // The head line names the mission, as in "1-03" after its caption. It is left out where only
    // the campaign is described.
    const std::string strHead = bSelectStageComment
                                    ? GetLobbyText(Text::MISSION) + std::to_string(c) + "-" + D2(info.nMission) + "\n"
                                    : std::string();
    SetText(m_lbMissionTitle, GetLobbyText(Text::TITLE));
    SetText(m_lbMissionInfo, strHead + GetLobbyText(Text::OPERATION) + GetLobbyText(Text::CAMPAIGN_NAME + c) +
                                 GetLobbyText(Text::BATTLEFIELD) + GetLobbyText(Text::CAMPAIGN_MAP + c) +
                                 GetLobbyText(Text::CAMPAIGN_BRIEF + c));
}

// Fills the shared board for the campaign whose button was pressed; k counts from 0, and a name
// without a valid index changes nothing. The rows depend on the progress, so they are rebuilt on
// each opening.
void LobbyBattleMenu::OnPressMissionBoardOpen(mg::GameObject& Button)
{
    const int32_t k = BattleSelection::IndexOfButton(Button.Name(), "btn_CampaignSelect");
    if (k < 0)
        return;
    SetShown(m_objMissionBoard, true);
    m_nSelectCampaign = k;
    const int32_t nStage = Context().GetData().GetPlayData().m_nStage;
    const std::string strCampaign = std::to_string(k + 1);
    for (int32_t i = 0; i < BattleSelection::MISSIONS; ++i) {
        const size_t s = static_cast<size_t>(i);
        // The entry decides both whether the mission can be pressed and which mark it carries. The
        // mark's picture is set even when hidden; only its visibility tells that there is none.
        const BattleSelection::BoardEntry entry = BattleSelection::GetBoardEntry(nStage, k, i);
        SetEnabled(m_btnMission[s], entry.bEnabled);
        SetShown(m_sprMissionCheck[s], entry.eMark != BattleSelection::Mark::None);
        SetSprite(m_sprMissionCheck[s],
                  entry.eMark == BattleSelection::Mark::Check ? mg::sprite::AttendanceCheck : mg::sprite::LockIcon);
        SetSprite(m_sprMissionPic[s], mg::sprite::Campaigns[static_cast<size_t>(k)]);
        if (m_sprMissionPic[s])
            m_sprMissionPic[s]->SetColor(entry.bEnabled ? glm::vec4(1) : LOCKED_TINT);
        SetText(m_lbMissionName[s], "Mission " + strCampaign + "-" + D2(i + 1));
    }
    // In the campaign the player has reached, the current mission is described: a stage of 2 *
    // MISSIONS + 3 belongs to k = 2. For another campaign its first stage supplies the texts,
    // without the mission line.
    if (k == nStage / BattleSelection::MISSIONS)
        SetCampaignSelectInfo(nStage, true);
    else
        SetCampaignSelectInfo(BattleSelection::MISSIONS * k, false);
    // May switch the start button off while this board is open; OnPressMissionBoardClose switches
    // it on again.
    SetEnabled(m_btnCampaignStart, BattleSelection::CanStartFromBoard(nStage, k));
    MarkPickedMission();
    Context().PlayClip(&LobbySounds::m_acUICampaign);
}

void LobbyBattleMenu::OnPressMissionSelect(mg::GameObject& Button)
{
    m_bSelectStage = true;
    // Stages run on through the campaigns: index 2 on the second board is MISSIONS + 2. Together
    // with m_bSelectStage this value takes the place of the player's progress in PayBattle.
    m_nStage = BattleSelection::MissionOfButton(Button.Name()) + BattleSelection::MISSIONS * m_nSelectCampaign;
    SetCampaignSelectInfo(m_nStage, true);
    MarkPickedMission();
    Context().PlayClip(&LobbySounds::m_acUICampaign);
}

// Redraws every row, so the row picked before loses its highlight. A pick made on another
// campaign's board has a different stage number and lights none here.
void LobbyBattleMenu::MarkPickedMission()
{
    for (int32_t i = 0; i < BattleSelection::MISSIONS; ++i) {
        const size_t s = static_cast<size_t>(i);
        const bool bPicked = m_bSelectStage && m_nStage == i + BattleSelection::MISSIONS * m_nSelectCampaign;
        // The row's background is the sprite on the button's own object, not one of the bound
        // child sprites.
        if (mg::Sprite* back = m_btnMission[s] ? m_btnMission[s]->Owner().GetComponent<mg::Sprite>() : nullptr)
            back->SetSpriteName(std::string(bPicked ? mg::sprite::ListItemSelected : mg::sprite::ListItem));
    }
}

void LobbyBattleMenu::OnPressMissionBoardClose()
{
    SetShown(m_objMissionBoard, false);
    // Shows the last description again. The pick itself is not cleared, so a mission chosen on the
    // board is still the one played after closing it.
    SetCampaignSelectInfo(m_nInfoStage, m_bInfoComment);
    SetEnabled(m_btnCampaignStart, true);
}

void LobbyBattleMenu::SetUltimateBattleUI()
{
    for (int32_t k = 0; k < BattleSelection::MAPS; ++k)
        SetText(m_lbBattleName[static_cast<size_t>(k)], GetLobbyText(Text::CAMPAIGN_MAP + 1 + k));
    SetBattleSelectMarks();
}

// One sprite per map serves as lock and as check mark. The locks are set for all maps first and
// the chosen map is changed afterwards; the other way round, the loop would wipe out the check
// mark.
void LobbyBattleMenu::SetBattleSelectMarks()
{
    const PlayData& play = Context().GetData().GetPlayData();
    for (int32_t k = 0; k < BattleSelection::MAPS; ++k) {
        const size_t s = static_cast<size_t>(k);
        const bool bOpen = BattleSelection::IsMapOpen(play.m_nStage, k);
        SetSprite(m_sprBattleSelectLock[s], mg::sprite::LockIcon);
        SetShown(m_sprBattleSelectLock[s], !bOpen);
        // Only ever switched on here. A press on a locked map is answered by
        // OnPressBattleMapSelect with a notice.
        if (bOpen)
            SetEnabled(m_btnBattleSelect[s], true);
    }
    // The stored choice may lie outside the maps, in which case none is marked and no array is
    // indexed with it.
    if (play.m_nBattle >= 0 && play.m_nBattle < BattleSelection::MAPS) {
        const size_t s = static_cast<size_t>(play.m_nBattle);
        SetSprite(m_sprBattleSelectLock[s], mg::sprite::AttendanceCheck);
        SetShown(m_sprBattleSelectLock[s], true);
    }
}

void LobbyBattleMenu::OnPressBattleMapSelect(mg::GameObject& Button)
{
    const int32_t k = BattleSelection::IndexOfButton(Button.Name(), "btn_MapSelect");
    if (k < 0)
        return;
    PlayData& play = Context().GetData().GetPlayData();
    if (!BattleSelection::IsMapOpen(play.m_nStage, k)) {
        Notice(Text::MAP_LOCKED);
        return;
    }
    // Only the choice is stored; stamina and items are charged at the start button.
    play.m_nBattle = k;
    SetBattleSelectMarks();
}

void LobbyBattleMenu::SetSelectWorld()
{
    // Both tabs' toggles start from the same account flag, though each is read on its own when its
    // mode is started.
    for (const mg::Ref<mg::Toggle>& toggle : {m_tgItemDrop, m_tgItemDropCamp})
        if (toggle)
            toggle->SetIsOn(Context().GetAccount().m_bADItemDrop2X, false);
    SetSelectWorldLabels();
}

void LobbyBattleMenu::SetSelectWorldLabels()
{
    const std::string caption = GetLobbyText(Text::ITEM_DROP);
    SetText(m_lbItemDrop, caption);
    SetText(m_lbItemDropCamp, caption);
}

void LobbyBattleMenu::Notice(int32_t nText)
{
    Context().SetMessageBox(true, MessageBoxType::e_None, GetLobbyText(nText), MESSAGE_TYPE::e_None);
}

void LobbyBattleMenu::OnPressStartButton()
{
    // After payment the lobby lives on until the loading scene takes over; a second press in that
    // time would charge twice.
    if (m_bBattleStarted)
        return;
    Account& account = Context().GetAccount();
    // Checked here because PayBattle does not refuse an empty bar: it only holds the result at 0.
    if (account.m_nStamina <= 0) {
        Notice(Text::NO_STAMINA);
        return;
    }
    const int32_t nMode = Context().GetData().m_nBattleMode;
    const mg::Ref<mg::Toggle>& toggle = nMode == BattleMode::ULTIMATE ? m_tgItemDrop : m_tgItemDropCamp;
    if (nMode != BattleMode::ULTIMATE && nMode != BattleMode::CAMPAIGN)
        return;
    // An unbound toggle counts as off, which leads to the interstitial path.
    const bool bDoubleDrop = toggle && toggle->IsOn();
    if (!bDoubleDrop) {
        if (!PayBattle())
            return;
        // The interstitial's end (or none ready) loads "Loading".
        m_bBattleStarted = true;
        // Set before the interstitial is asked for, since its end leads on to the loading scene.
        Context().GetData().GetPlayData().m_fLoading = LOADING_AFTER_INTERSTITIAL;
        Context().Ads().OnShowAdMobInterstitialAd();
        return;
    }
    // The costs wait for the video: a video that never plays, or is closed early, takes nothing.
    account.m_bADItemDrop2X = true;
    Context().GetData().SaveAccount();
    // Marks that this menu asked for the video, which OnReward requires. If no video is ready the
    // mark stays, but the battle is not started and the player can simply press again.
    m_bDoubleDropAsked = true;
    Context().Ads().OnClickAddMobShowRewardVideo(ADS_REWARD::e_DROPRATE_2X);
}

// Finishes the start once the double-drop video has been granted. LobbyAds neither saves nor
// reports this kind, so the saving is done by PayBattle.
void LobbyBattleMenu::OnReward(ADS_REWARD eReward)
{
    if (eReward != ADS_REWARD::e_DROPRATE_2X || !m_bDoubleDropAsked || m_bBattleStarted)
        return;
    // Cleared before paying, so one request can pay for one battle at most.
    m_bDoubleDropAsked = false;
    if (!PayBattle())
        return;
    m_bBattleStarted = true;
    Context().GetData().GetPlayData().m_fLoading = 0.0f;
    m_Scenes->LoadScene("Loading");
}

// Takes all costs of a battle and prepares its play data; false, with nothing touched, when the
// mode is neither of the two. Callers set m_bBattleStarted and go on to the loading scene only
// after true.
bool LobbyBattleMenu::PayBattle()
{
    DataManager& data = Context().GetData();
    Account& account = data.GetAccount();
    PlayData& play = data.GetPlayData();
    const int32_t nMode = data.m_nBattleMode;
    if (nMode != BattleMode::ULTIMATE && nMode != BattleMode::CAMPAIGN)
        return false;
    // The recovery clock starts with the first point taken from a full bar, so this must come
    // before the deduction. At 5 of 5 the time becomes now; at 4 of 5 the running clock is kept.
    // The context's copy has to follow the account's.
    if (account.m_nStamina == account.m_nMaxStamina) {
        account.m_tStaminaUsedTime = DateTime::Now();
        Context().StaminaUsedTime() = account.m_tStaminaUsedTime;
    }
    // The play data outlives the battle, so the last battle's results are cleared here and the
    // waves begin at 1.
    play.m_nScore = play.m_nKills = play.m_nHit = play.m_nShoot = play.m_nGolds = play.m_nGems = 0;
    play.m_nWave = 1;
    // A repair kit left unused in the last battle must not revive the tank in this one.
    play.m_bUsedInvenItem.fill(false);
    data.m_RankList = DataManager::RankGrid{};
    account.m_nStamina = std::max(account.m_nStamina - 1, 0);
    // An account without a mercenary inventory skips the line-up's costs.
    if (ItemMercenary* merc = account.GetItemMercenary()) {
        for (size_t i = 0; i < account.m_nMercenarySlot.size(); ++i) {
            // The two arrays belong together: for each slot, one holds the tank's ID and the other
            // its index in the inventory. An ID of 0 or less is an empty slot.
            const int32_t nID = account.m_nMercenarySlot[i], j = account.m_nMercenarySlotIndex[i];
            if (nID <= 0)
                continue;
            // The ID must lie in the mercenaries' range and the index inside the tank arrays, as
            // the index is used for m_bOpenTank and the inventory below. A bad slot is logged and
            // costs nothing, while the remaining slots are still charged.
            if (nID < ItemMercenary::FIRST_ID || nID >= ItemMercenary::FIRST_ID + PlayerTank::MAX_TANK || j < 0 ||
                j >= PlayerTank::MAX_TANK) {
                mg::LogWarn("battle start: line-up slot ", i, " holds tank ", nID, " at index ", j, "; skipped");
                continue;
            }
            if (!merc->IsEquiped(j))
                continue;
            // An opened tank is kept and burns fuel; one that is not opened is used up, one of its
            // count per battle.
            if (account.m_bOpenTank[static_cast<size_t>(j)])
                merc->RemoveFuel(j, ItemMercenary::FUEL_PER_BATTLE);
            else
                merc->RemoveCount(j);
        }
    }
    ItemInventory& items = account.GetItemInventory();
    for (int32_t j = 0; j < PlayerTank::MAX_INVENTORY_ITEMS; ++j) {
        if (!items.IsEquiped(j) || items.GetCount(j) <= 0)
            continue;
        // Recorded before the item is taken, so the last one still counts for this battle: a count
        // of 1 falls to 0 and the item is unequipped, but its flag stays true.
        play.m_bUsedInvenItem[static_cast<size_t>(j)] = true;
        items.RemoveCount(j);
        if (items.GetCount(j) < 1)
            items.SetEquiped(j, false);
    }
    const bool bUltimate = nMode == BattleMode::ULTIMATE;
    // FrontierStage reads the m_nStage that is overwritten here, so it relies on the progress
    // SetCampaignUI stored. The wave mode leaves the stage alone.
    if (!bUltimate)
        play.m_nStage = m_bSelectStage ? m_nStage : FrontierStage();
    const mg::Ref<mg::Toggle>& toggle = bUltimate ? m_tgItemDrop : m_tgItemDropCamp;
    // Written from the toggle of the mode being played, so a start without the double drop also
    // clears a flag left from an earlier one.
    account.m_bADItemDrop2X = toggle && toggle->IsOn();
    // Comes last, so stamina, mercenaries, items and the drop flag are saved together.
    data.SaveAccount();
    return true;
}

// Moves the mission arrows and tints the campaign buttons for one frame. Outside the campaign mode
// of this menu it returns before stepping the pulse, so the animation goes on from where it
// stopped.
void LobbyBattleMenu::UpdateCampaignUI()
{
    if (Context().GetLobbyStatus() != LOBBY_STATUS::e_BATTLE ||
        Context().GetData().m_nBattleMode != BattleMode::CAMPAIGN)
        return;
    // The moves are offsets for this frame, not positions; each is added to where the arrow
    // stands, so Step should run once a frame.
    const std::array<float, 4> moves = m_Pulse.Step(Context().DeltaTime());
    for (size_t k = 0; k < m_sprMissionArrow.size(); ++k) {
        if (!m_sprMissionArrow[k] || moves[k] == 0)
            continue;
        // Canvas y grows downwards: a raised arrow moves up the screen.
        if (mg::RectLayout* rect = m_sprMissionArrow[k]->Owner().GetComponent<mg::RectLayout>())
            rect->SetPosition(rect->Position() - glm::vec2(0, moves[k]));
    }
    // Taken after Step, so the buttons show this frame's colour; all of them share it.
    const glm::vec4 tint(m_Pulse.m_fCampaignButtonColorR, m_Pulse.m_fCampaignButtonColorG,
                         m_Pulse.m_fCampaignButtonColorB, 1);
    for (const auto& button : m_sprCampaignButton)
        if (button)
            button->SetColor(tint);
}

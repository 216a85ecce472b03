#include "lobby/LobbyAds.h"

#include "core/DataManager.h"
#include "startup/AdInterstitial.h"
#include "startup/AdMobSettings.h"
#include "startup/AdVideoEvents.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyMessageBox.h"
#include "lobby/LobbyText.h"
#include "net/PHP.h"
#include "net/ServerScripts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneManager.h"

#include <algorithm>

namespace {

constexpr int32_t kVideoFailedText = 101;
constexpr const char* kLoadingScene = "Loading";

// What follows a granted kind's effect: the save and the report, or nothing (the battle starts).
enum class AfterReward { Report, EndStep };

struct AdRewardEntry {
    ADS_REWARD eKind;
    AfterReward eAfter;
};

// Every kind a lobby video may grant. The effects are the menus' (LobbyMenu::OnReward); a kind not
// listed (e_NONE: no lobby video was shown) grants, saves and reports nothing.
constexpr AdRewardEntry kRewards[] = {
    {ADS_REWARD::e_GOLD, AfterReward::Report},        // +500 gold, the gold clock restarts (LobbyRecovery)
    {ADS_REWARD::e_CASH, AfterReward::Report},        // +50 free cash, the cash clock restarts (LobbyRecovery)
    {ADS_REWARD::e_STAMINA, AfterReward::Report},     // +1 stamina (LobbyRecovery)
    {ADS_REWARD::e_ATTENDANCE, AfterReward::Report},  // the day's reward again (LobbyAttendance)
    // The box's clock restarts (LobbyRecovery), then the box opens (LobbyRandomBox): every video for the
    // item box, every third for the piece box, every second for the mercenary box.
    {ADS_REWARD::e_RANDOMBOX, AfterReward::Report},
    {ADS_REWARD::e_PIECESBOX, AfterReward::Report},
    {ADS_REWARD::e_MERCENARY, AfterReward::Report},
    {ADS_REWARD::e_REFUEL, AfterReward::Report},  // the shown mercenary's fuel to 50 (mercenary menu)
    // The battle menu's start opens the loading scene; the kind stays, nothing is saved or reported.
    {ADS_REWARD::e_DROPRATE_2X, AfterReward::EndStep},
};

const AdRewardEntry* FindReward(ADS_REWARD eKind)
{
    const auto* it = std::find_if(std::begin(kRewards), std::end(kRewards),
                                  [eKind](const AdRewardEntry& e) { return e.eKind == eKind; });
    return it == std::end(kRewards) ? nullptr : it;
}

}  // namespace

void LobbyAds::Update()
{
    UpdateAdMobReward();
    UpdateAdMobInter();
    UpdateADSMessage();
}

void LobbyAds::InitGoogleAddModADS()
{
    const AdMobIds& ids = AdMobSettings::Current().m_Lobby;
    m_addmob_appId = ids.strAppId;
    m_addmob_android_reward_id = ids.strRewardId;
    m_admob_android_interstitial_id = ids.strInterstitialId;

    m_Service = &mg::Registry::Current().Get<mg::AdService>();
    m_Scenes = &mg::Registry::Current().Get<mg::SceneManager>();
    m_Service->Initialize(m_addmob_appId);
    m_addmob_rewardBasedVideo = &m_Service->RewardBasedVideo();

    m_VideoSubscriptions = SubscribeRewardedVideo(*m_addmob_rewardBasedVideo, *this);

    RequestAddMobRewardBasedVideo();
    RequestAdMobInterstitialAd();
}

void LobbyAds::RequestAddMobRewardBasedVideo()
{
    if (m_addmob_rewardBasedVideo)
        m_addmob_rewardBasedVideo->Load(m_addmob_android_reward_id);
}

void LobbyAds::RequestAdMobInterstitialAd()
{
    if (!m_Service)
        return;
    RenewInterstitial(*m_Service, m_admob_android_interstitial_id, m_admob_interstitialAd, m_RetiredInterstitial,
                      m_InterstitialClosed,
                      [this](const mg::AdEventArgs& args) { HandleOnInterstitialAdClosed(args); });
}

bool LobbyAds::OnClickAddMobShowRewardVideo(ADS_REWARD eReward)
{
    if (!m_addmob_rewardBasedVideo)
        return false;
    if (!m_addmob_rewardBasedVideo->IsLoaded()) {
        RequestAddMobRewardBasedVideo();
        if (Context().GetData().m_nGameState != GameState::LOBBY)
            return false;
    }
    // The press does nothing more until a video has loaded.
    if (!m_addmob_rewardBasedVideo->IsLoaded())
        return false;
    m_eADS_RewardType = eReward;
    m_addmob_rewardBasedVideo->Show();
    return true;
}

void LobbyAds::OnShowAdMobInterstitialAd()
{
    if (m_admob_interstitialAd && m_admob_interstitialAd->IsLoaded()) {
        m_admob_interstitialAd->Show();
        return;
    }
    m_bAdMobinterstitial = true;
    RequestAdMobInterstitialAd();
}

void LobbyAds::HandleRewardBasedVideoFailedToLoad(const mg::AdEventArgs& args)
{
    mg::LogInfo("advertisements: the lobby's video did not load: ", args.message);
    m_bADSMessage = true;
}

void LobbyAds::HandleRewardBasedVideoRewarded(const mg::AdEventArgs&) { m_bAdMobReward = true; }

void LobbyAds::HandleRewardBasedVideoClosed(const mg::AdEventArgs&) { RequestAddMobRewardBasedVideo(); }

void LobbyAds::HandleOnInterstitialAdClosed(const mg::AdEventArgs&)
{
    RequestAdMobInterstitialAd();
    m_bAdMobinterstitial = true;
}

void LobbyAds::UpdateAdMobReward()
{
    if (!m_bAdMobReward.exchange(false))
        return;
    const ADS_REWARD k = m_eADS_RewardType;
    const AdRewardEntry* entry = FindReward(k);
    if (!entry) {
        mg::LogInfo("advertisements: a reward of kind ", static_cast<int32_t>(k), " grants nothing in the lobby");
        return;
    }
    Context().GrantReward(k);
    if (entry->eAfter == AfterReward::EndStep)
        return;
    // The top bar redraws what changed by itself; one save, then the report.
    Context().GetData().SaveAccount();
    Context().ServerLink().SendPacket(ServerScripts::UpdateADS(k));
    m_eADS_RewardType = ADS_REWARD::e_NONE;
}

void LobbyAds::UpdateAdMobInter()
{
    if (!m_bAdMobinterstitial.exchange(false))
        return;
    m_Scenes->LoadScene(kLoadingScene);
    // Sent from the lobby as it ends: the request still goes out after the scene change.
    Context().ServerLink().SendPacket(ServerScripts::UpdateInterADS());
}

void LobbyAds::UpdateADSMessage()
{
    if (!m_bADSMessage.exchange(false))
        return;
    m_strADSMessage = GetLobbyText(kVideoFailedText);
    LobbyMessageBox& box = Context().MessageBox();
    box.m_strMessage = m_strADSMessage;
    Context().SetMessageBox(true, MessageBoxType::e_None, box.m_strMessage, MESSAGE_TYPE::e_None);
}

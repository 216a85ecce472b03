// The battle's advertisements: the result screen's rewarded video and the interstitial on the way
// out. The service's handlers only raise flags or ask for the next advertisement; the frame acts.
#include "battle/TankHUD.h"
#include "net/PHP.h"
#include "net/ServerScripts.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "startup/AdInterstitial.h"
#include "startup/AdMobSettings.h"
#include "startup/AdVideoEvents.h"

namespace {

constexpr const char* kLobbyScene = "Lobby";

}  // namespace

void TankHUD::InitGoogleAddModADS()
{
    const AdMobIds& ids = AdMobSettings::Current().m_Battle;
    m_addmob_appId = ids.strAppId;
    m_addmob_android_reward_id = ids.strRewardId;
    m_admob_android_interstitial_id = ids.strInterstitialId;
    m_Ads->Initialize(m_addmob_appId);
    m_addmob_rewardBasedVideo = &m_Ads->RewardBasedVideo();
    m_VideoSubscriptions = SubscribeRewardedVideo(*m_addmob_rewardBasedVideo, *this);
    RequestAddMobRewardBasedVideo();
    RequestAdMobInterstitialAd();
}

void TankHUD::DropAdvertisements()
{
    m_VideoSubscriptions.clear();
    m_InterstitialClosed.Reset();
    if (m_admob_interstitialAd)
        m_admob_interstitialAd->Destroy();
    m_admob_interstitialAd.reset();
    m_RetiredInterstitial.reset();
    m_addmob_rewardBasedVideo = nullptr;
}

void TankHUD::RequestAddMobRewardBasedVideo()
{
    // The video is shared: one the lobby left loaded (or loading) serves here too.
    if (m_addmob_rewardBasedVideo)
        m_addmob_rewardBasedVideo->Load(m_addmob_android_reward_id);
}

void TankHUD::RequestAdMobInterstitialAd()
{
    RenewInterstitial(*m_Ads, m_admob_android_interstitial_id, m_admob_interstitialAd, m_RetiredInterstitial,
                      m_InterstitialClosed,
                      [this](const mg::AdEventArgs& args) { HandleOnInterstitialAdClosed(args); });
}

bool TankHUD::OnClickAddMobShowRewardVideo(ADS_REWARD eReward)
{
    if (!m_addmob_rewardBasedVideo)
        return false;
    if (!m_addmob_rewardBasedVideo->IsLoaded()) {
        RequestAddMobRewardBasedVideo();
        return false;
    }
    m_eADS_RewardType = eReward;
    m_addmob_rewardBasedVideo->Show();
    return true;
}

void TankHUD::OnShowAdMobInterstitialAd()
{
    if (m_admob_interstitialAd && m_admob_interstitialAd->IsLoaded()) {
        m_admob_interstitialAd->Show();
        return;
    }
    m_bAdMobinterstitial = true;
    RequestAdMobInterstitialAd();
}

void TankHUD::HandleRewardBasedVideoFailedToLoad(const mg::AdEventArgs& args)
{
    mg::LogInfo("advertisements: the result screen's video did not load: ", args.message);
    m_strADSMessage = args.message;
    m_bADSMessage = true;
}

void TankHUD::HandleOnInterstitialAdClosed(const mg::AdEventArgs&)
{
    RequestAdMobInterstitialAd();
    m_bAdMobinterstitial = true;
}

void TankHUD::UpdateAdMobInter()
{
    if (!m_bAdMobinterstitial.exchange(false))
        return;
    m_Scenes->LoadScene(kLobbyScene);
    // Sent as the battle ends: the request client lets the transfer outlive its scene.
    m_Server->SendPacket(ServerScripts::UpdateInterADS());
}

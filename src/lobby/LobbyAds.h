#pragma once
// The lobby's rewarded videos and interstitials. It sets the advertisement service up, asks for and
// shows videos and interstitials, and hears the service's events. The handlers only raise flags or
// ask for the next advertisement; the frame applies what they flagged: a granted reward (its kind's
// effect, one save, the "updateADS.php" report), the end of the interstitial (the loading scene and
// "updateinterADS.php") and the notice of a video that failed to load.
//
// The subscriptions are handles held here, so the lobby's end takes them all with it and only the
// battle's own listeners hear later events of the shared rewarded video.
#include "lobby/LobbyMenu.h"
#include "platform/ads/AdService.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace mg {
class SceneManager;
}

class LobbyAds : public LobbyMenu {
public:
    explicit LobbyAds(LobbyContext& context) : LobbyMenu(context, "UI Root") {}

    // The set-up, the lobby start's last step.
    void Init() override { InitGoogleAddModADS(); }
    void Update() override;

    void InitGoogleAddModADS();
    void RequestAddMobRewardBasedVideo();
    // Destroys the interstitial before (and drops its subscription), then loads a new one.
    void RequestAdMobInterstitialAd();
    // Shows a loaded video for the kind eReward; false (a load asked for instead) when none is ready.
    bool OnClickAddMobShowRewardVideo(ADS_REWARD eReward);
    // Shows the interstitial, or ends its step at once when none is ready.
    void OnShowAdMobInterstitialAd();

    // The service's events.
    void HandleRewardBasedVideoLoaded(const mg::AdEventArgs&) {}
    void HandleRewardBasedVideoFailedToLoad(const mg::AdEventArgs& args);
    void HandleRewardBasedVideoOpened(const mg::AdEventArgs&) {}
    void HandleRewardBasedVideoStarted(const mg::AdEventArgs&) {}
    void HandleRewardBasedVideoRewarded(const mg::AdEventArgs& args);
    void HandleRewardBasedVideoClosed(const mg::AdEventArgs& args);
    void HandleRewardBasedVideoLeftApplication(const mg::AdEventArgs&) {}
    void HandleOnInterstitialAdClosed(const mg::AdEventArgs& args);

    void SetAdMobReward(bool bSet) { m_bAdMobReward = bSet; }
    void SetAdMobinterstitial(bool bSet) { m_bAdMobinterstitial = bSet; }

    // Every frame, in this order, after every other step of the lobby.
    void UpdateAdMobReward();
    void UpdateAdMobInter();
    void UpdateADSMessage();

    std::string m_addmob_appId;
    std::string m_addmob_android_reward_id;
    std::string m_admob_android_interstitial_id;
    mg::RewardedVideo* m_addmob_rewardBasedVideo = nullptr;  // the service's, shared with the battle
    std::shared_ptr<mg::Interstitial> m_admob_interstitialAd;
    ADS_REWARD m_eADS_RewardType = ADS_REWARD::e_NONE;
    // Raised by the handlers, which may run outside the frame; read and cleared by the frame.
    std::atomic<bool> m_bAdMobReward = false;
    std::atomic<bool> m_bAdMobinterstitial = false;
    std::atomic<bool> m_bADSMessage = false;
    std::string m_strADSMessage;

private:
    mg::AdService* m_Service = nullptr;
    mg::SceneManager* m_Scenes = nullptr;
    std::vector<mg::AdSubscription> m_VideoSubscriptions;
    mg::AdSubscription m_InterstitialClosed;
    // The interstitial replaced last, kept until the next request: it may still be emitting the close
    // that replaced it.
    std::shared_ptr<mg::Interstitial> m_RetiredInterstitial;
};

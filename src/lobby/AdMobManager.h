#pragma once
// A standalone advertisement component beside the lobby's own flow, with its own identifiers: it
// sets the service up, keeps a rewarded video loaded and writes every event of it to the debug log.
// It grants nothing; nothing in the game places it, and a control may call ShowRewardVideo.
#include "platform/ads/AdService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace mg {
class Label;
}

class AdMobManager : public mg::Component {
public:
    AdMobManager();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the video when one is loaded, else asks for one.
    void ShowRewardVideo();

    void HandleRewardBasedVideoLoaded(const mg::AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(const mg::AdEventArgs& args);
    void HandleRewardBasedVideoOpened(const mg::AdEventArgs& args);
    void HandleRewardBasedVideoStarted(const mg::AdEventArgs& args);
    void HandleRewardBasedVideoClosed(const mg::AdEventArgs& args);
    void HandleRewardBasedVideoRewarded(const mg::AdEventArgs& args);
    void HandleRewardBasedVideoLeftApplication(const mg::AdEventArgs& args);

    std::string m_strAppId;
    std::string m_strRewardId;
    std::string m_strInterstitialId;
    mg::Ref<mg::Label> m_lbTest;  // shows "Start" once started, when there is one

private:
    void RequestRewardBasedVideo();

    mg::AdService* m_Service = nullptr;
    mg::RewardedVideo* m_RewardBasedVideo = nullptr;
    std::vector<mg::AdSubscription> m_Subscriptions;
};

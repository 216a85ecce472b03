/*
 * Keeps one rewarded video ready: Start initializes the service, subscribes to the video's events
 * and asks for the first load, and closing a shown video asks for the next. ShowRewardVideo plays
 * what is loaded or asks for a load. m_RewardBasedVideo stays null until Start has found a
 * service, so before that the load and show calls do nothing.
 */
#include "lobby/AdMobManager.h"

#include "startup/AdMobSettings.h"
#include "startup/AdVideoEvents.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"

AdMobManager::AdMobManager()
{
    const AdMobIds& ids = AdMobSettings::Current().m_Manager;
    m_strAppId = ids.strAppId;
    m_strRewardId = ids.strRewardId;
    m_strInterstitialId = ids.strInterstitialId;
}

void AdMobManager::Awake() { m_Service = Require<mg::AdService>(); }

void AdMobManager::Start()
{
    mg::LogDebug("Start");
    if (m_lbTest)
        m_lbTest->SetText("Start");
    if (!m_Service)
        return;
    m_Service->Initialize(m_strAppId);
    m_RewardBasedVideo = &m_Service->RewardBasedVideo();

    // Subscribed before the first load is requested, so that the events of that load reach the
    // handlers.
    m_Subscriptions = SubscribeRewardedVideo(*m_RewardBasedVideo, *this);
    RequestRewardBasedVideo();
}

void AdMobManager::OnDestroy()
{
    mg::LogDebug("OnDestroy()");
    // The subscriptions were made with this component as receiver, so they are given up before it
    // goes.
    m_Subscriptions.clear();
}

void AdMobManager::RequestRewardBasedVideo()
{
    if (m_RewardBasedVideo)
        m_RewardBasedVideo->Load(m_strRewardId);
}

void AdMobManager::ShowRewardVideo()
{
    if (!m_RewardBasedVideo)
        return;
    // A call that finds nothing loaded only starts a load; the loaded handler does not show the
    // video, so another call is needed.
    if (m_RewardBasedVideo->IsLoaded())
        m_RewardBasedVideo->Show();
    else
        RequestRewardBasedVideo();
}

void AdMobManager::HandleRewardBasedVideoLoaded(const mg::AdEventArgs&)
{
    mg::LogDebug("HandleRewardBasedVideoLoaded event received");
}

void AdMobManager::HandleRewardBasedVideoFailedToLoad(const mg::AdEventArgs& args)
{
    mg::LogDebug("HandleRewardBasedVideoFailedToLoad event received with message: ", args.message);
}

void AdMobManager::HandleRewardBasedVideoOpened(const mg::AdEventArgs&)
{
    mg::LogDebug("HandleRewardBasedVideoOpened event received");
}

void AdMobManager::HandleRewardBasedVideoStarted(const mg::AdEventArgs&)
{
    mg::LogDebug("HandleRewardBasedVideoStarted event received");
}

void AdMobManager::HandleRewardBasedVideoClosed(const mg::AdEventArgs&)
{
    mg::LogDebug("HandleRewardBasedVideoClosed event received");
    RequestRewardBasedVideo();
}

void AdMobManager::HandleRewardBasedVideoRewarded(const mg::AdEventArgs& args)
{
    mg::LogDebug("HandleRewardBasedVideoRewarded event received for ", args.amount, " ", args.type);
}

void AdMobManager::HandleRewardBasedVideoLeftApplication(const mg::AdEventArgs&)
{
    mg::LogDebug("HandleRewardBasedVideoLeftApplication event received");
}

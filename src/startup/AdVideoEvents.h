#pragma once
// Subscribes a listener's seven handlers of the rewarded video (HandleRewardBasedVideoLoaded,
// ...FailedToLoad, ...Opened, ...Started, ...Rewarded, ...Closed, ...LeftApplication) to their events.
// The handles unsubscribe when they go.
#include "platform/ads/AdService.h"

#include <vector>

template <class Listener>
std::vector<mg::AdSubscription> SubscribeRewardedVideo(mg::RewardedVideo& video, Listener& listener)
{
    using Handler = void (Listener::*)(const mg::AdEventArgs&);
    const std::pair<mg::AdEvent, Handler> handlers[] = {
        {mg::AdEvent::Loaded, &Listener::HandleRewardBasedVideoLoaded},
        {mg::AdEvent::FailedToLoad, &Listener::HandleRewardBasedVideoFailedToLoad},
        {mg::AdEvent::Opened, &Listener::HandleRewardBasedVideoOpened},
        {mg::AdEvent::Started, &Listener::HandleRewardBasedVideoStarted},
        {mg::AdEvent::Rewarded, &Listener::HandleRewardBasedVideoRewarded},
        {mg::AdEvent::Closed, &Listener::HandleRewardBasedVideoClosed},
        {mg::AdEvent::LeftApplication, &Listener::HandleRewardBasedVideoLeftApplication},
    };
    std::vector<mg::AdSubscription> subscriptions;
    for (const auto& entry : handlers) {
        const Handler handler = entry.second;  // a named copy: clang 14 cannot capture a structured binding
        subscriptions.push_back(video.Subscribe(
            entry.first, [&listener, handler](const mg::AdEventArgs& args) { (listener.*handler)(args); }));
    }
    return subscriptions;
}

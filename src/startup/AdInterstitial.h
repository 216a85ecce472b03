#pragma once
// The next interstitial of a screen. The one before goes first, with its close listener, so its
// close can never end a later step; it is kept until the call after, as it may still be emitting the
// close that asked for this one.
#include "platform/ads/AdService.h"

#include <memory>
#include <string>

inline void RenewInterstitial(mg::AdService& service, const std::string& strUnitId,
                              std::shared_ptr<mg::Interstitial>& current, std::shared_ptr<mg::Interstitial>& retired,
                              mg::AdSubscription& closed, mg::AdHandler onClosed)
{
    closed.Reset();
    if (current) {
        current->Destroy();
        retired = std::move(current);
    }
    current = service.CreateInterstitial(strUnitId);
    current->Load(strUnitId);
    closed = current->Subscribe(mg::AdEvent::Closed, std::move(onClosed));
}

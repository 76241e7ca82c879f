#pragma once

#include "engine/core/Action.h"

#include <string>
#include <string_view>

namespace services {

// What the Tapsell network tells about one ad request of a zone. `available` hands over
// the ad's id, with which it is shown; `opened` and `closed` come for that ad's show.
struct TapsellRequestEvents {
    engine::Action<const std::string&> available;
    engine::Action<> noAdAvailable;
    engine::Action<const std::string&> error;
    engine::Action<> noNetwork;
    engine::Action<const std::string&> expiring;
    engine::Action<const std::string&> opened;
    engine::Action<const std::string&> closed;
};

// The end of a shown ad, sent to the one network-wide listener.
struct TapsellAdFinished {
    std::string zoneId;
    std::string adId;
    // The ad ran to its end (its reward is earned).
    bool completed = false;
};

// How a full-screen ad is shown.
struct TapsellShowOptions {
    bool backDisabled = false;
    bool immersiveMode = false;
    bool rotationLockedToPortrait = true;
    // The network's own "leave early?" warning.
    bool showDialog = false;
};

// What the Tapsell network tells about one banner request.
struct TapsellBannerEvents {
    engine::Action<> filled;
    engine::Action<> noAdAvailable;
    engine::Action<const std::string&> error;
    engine::Action<> noNetwork;
    engine::Action<> hidden;
};

// The Tapsell network's client library as the game reaches it: ads are requested per zone,
// shown by the id the request handed over, and every shown ad ends through the one
// finished listener. Every notification comes in a later frame than its call.
class ITapsellClient {
public:
    virtual ~ITapsellClient() = default;
    // Starts the library with the application's key.
    virtual void Initialize(std::string_view appKey) = 0;
    // Replaces the network-wide listener of finished ads.
    virtual void SetRewardListener(engine::Action<const TapsellAdFinished&> onFinished) = 0;
    // Requests an ad for the zone, cached on the device when `cached`.
    virtual void RequestAd(std::string_view zoneId, bool cached, TapsellRequestEvents events) = 0;
    // Shows the ad `adId` of the zone: `opened`, then `closed` and the finished listener;
    // `onShowError` instead when it cannot be shown (an expired or unknown ad, a failure).
    virtual void ShowAd(std::string_view zoneId, std::string_view adId, const TapsellShowOptions& options,
                        engine::Action<const std::string&> onShowError) = 0;
    // Requests a banner for the zone and shows it where the anchors say; the sizes and
    // anchors are the network's numbers.
    virtual void RequestBannerAd(std::string_view zoneId, int bannerSize, int horizontalAnchor, int verticalAnchor,
                                 TapsellBannerEvents events) = 0;
};

}  // namespace services

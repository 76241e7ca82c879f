#pragma once

#include "engine/core/Action.h"

#include <string_view>

namespace services {

// What the Appodeal network tells about its interstitial. `loaded` says whether the ad
// came from the precache.
struct AppodealInterstitialEvents {
    engine::Action<bool> loaded;
    engine::Action<> failedToLoad;
    engine::Action<> showFailed;
    engine::Action<> shown;
    engine::Action<> closed;
    engine::Action<> clicked;
    engine::Action<> expired;
};

// What the Appodeal network tells about its rewarded video. `closed` says whether the
// video was finished (its reward earned), which `finished` told before.
struct AppodealRewardedEvents {
    engine::Action<bool> loaded;
    engine::Action<> failedToLoad;
    engine::Action<> showFailed;
    engine::Action<> shown;
    engine::Action<> finished;
    engine::Action<bool> closed;
    engine::Action<> expired;
    engine::Action<> clicked;
};

// The Appodeal network's client library as the game reaches it: it loads and caches its own
// ads (one of each type) and reloads after each show; the game only asks whether one is
// loaded and shows it. Every notification comes in a later frame than its call.
class IAppodealClient {
public:
    // The library's ad types, bit values that combine.
    static constexpr int kInterstitial = 3;
    static constexpr int kBanner = 4;
    static constexpr int kBannerBottom = 8;
    static constexpr int kRewardedVideo = 128;

    virtual ~IAppodealClient() = default;
    // Starts the library with the application's key for the types given.
    virtual void Initialize(std::string_view appKey, int adTypes) = 0;
    virtual void SetInterstitialCallbacks(AppodealInterstitialEvents events) = 0;
    virtual void SetRewardedVideoCallbacks(AppodealRewardedEvents events) = 0;
    virtual bool IsLoaded(int adTypes) = 0;
    // False when nothing of the type could be shown.
    virtual bool Show(int adTypes) = 0;
};

}  // namespace services

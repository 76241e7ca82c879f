#pragma once

#include "engine/core/Ref.h"
#include "game/ads/AdUnitCallbacks.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsProviders.h"
#include "services/ads/IAppodealClient.h"

#include <string>
#include <vector>

namespace game {

// The Appodeal network: the library loads and caches one ad of each type on its own, so
// each type has a single unit, named "0".
class AppodealManager final : public engine::ComponentOf<AppodealManager, AdsProviders> {
public:
    using AppodealAdsUnit = AdUnitCallbacks;

    // The name of the application key's setting in the keys file.
    std::string _appKeySetting = "AppodealAppKey";

    using AdsProviders::LoadAd;
    using AdsProviders::LoadAllAds;
    void Initialize(AdsManager& adsManager) override;
    void LoadAd(AdsType type, Callback OnCompelete, Callback OnError, Callback OnCanceled, LoadedCallback OnLoaded,
                int index) override;
    void LoadAllAds(AdsType type, Callback OnCompelete, Callback OnError, Callback OnCanceled,
                    LoadedCallback OnLoaded) override;
    bool ShowAd(AdsType type, int index) override;
    bool AdIsAvailable(AdsType type, int index) override;
    std::string GetAdUnitId(AdsType type, int index) const override;
    bool CanServe() override;
    std::vector<int> ReadyUnits(AdsType type) const override;
    int UnitCount(AdsType) const override { return 1; }
    // None: the library keeps loading its units on its own.
    std::vector<int> IdleUnits(AdsType) const override { return {}; }

private:
    // The library's ad type shown for `type`.
    static int LibraryType(AdsType type);
    services::AppodealInterstitialEvents InterstitialEvents();
    services::AppodealRewardedEvents RewardedEvents();

    engine::Ref<services::IAppodealClient> _client;
    std::string _appKey;
    AppodealAdsUnit _rewardedVideo;
    AppodealAdsUnit _interstetialVideo;
};

}  // namespace game

#pragma once

#include "engine/core/Ref.h"
#include "game/ads/AdUnitCallbacks.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsProviders.h"
#include "game/ads/BannerAnchor.h"
#include "game/ads/BannerSize.h"
#include "services/ads/ITapsellClient.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// The Tapsell network: ads are requested per zone and shown by the id a request handed over;
// every shown ad ends through the network's one finished listener, which names its zone and
// ad, so the end reaches the unit that showed it.
class TapsellManager final : public engine::ComponentOf<TapsellManager, AdsProviders> {
public:
    struct TapsellAds : AdUnitCallbacks {
        std::string Id;
        // The ad is requested cached on the device.
        bool Preload = true;
        // The ad the last request handed over, until it is shown or expires.
        std::optional<std::string> TapsellVideo;
        bool IsLoaded = false;
        // A request is asked and unanswered, its retry waits, or the unit shows and its end
        // asks for the next: the unit needs no other request.
        bool AwaitingLoad = false;
        int ReloadAttempts = 0;
        // The ad shown last from this unit: its end is matched by it.
        std::string ShownAd;
    };
    struct TapsellBannerAds {
        std::string Id;
        game::BannerSize BannerSize = game::BannerSize::BANNER_320x50;
        BannerAnchor HorizontalAnchor = BannerAnchor::CENTER;
        BannerAnchor VerticalAnchor = BannerAnchor::BOTTOM;
        int ReloadAttempts = 0;
    };

    std::vector<TapsellAds> _rewardedVideos;
    std::vector<TapsellAds> _interstetialVideos;
    std::vector<TapsellBannerAds> _banners;
    int _reloadAttemptsLimit = 3;
    // The name of the application key's setting in the keys file.
    std::string _appKeySetting = "TapsellAppKey";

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
    int UnitCount(AdsType type) const override;
    std::vector<int> IdleUnits(AdsType type) const override;

    std::optional<int> ChooseAdsUnit(AdsType type, int preferdIndex);

private:
    std::vector<TapsellAds>& Units(AdsType type);
    const std::vector<TapsellAds>& Units(AdsType type) const;
    void Request(AdsType type, int index);
    // Asks again after the manager's delay, while the unit's attempts last.
    void RequestWhenAllowed(AdsType type, int index);
    services::TapsellRequestEvents RequestEvents(AdsType type, int index);
    void ShowBanner(int index);
    void OnFinished(const services::TapsellAdFinished& finished);
    // The unit that showed the ad, by its id, else by its zone.
    std::pair<AdsType, TapsellAds*> FindShown(const services::TapsellAdFinished& finished);
    float RetryDelay() const;

    engine::Ref<services::ITapsellClient> _client;
    engine::Ref<AdsManager> _adsManager;
    std::string _appKey;
    services::TapsellShowOptions _defaultShowOptionsForRewarded;
    services::TapsellShowOptions _defaultShowOptionsForInterstetial;
    int _currentVideoIndex = 0;
};

}  // namespace game

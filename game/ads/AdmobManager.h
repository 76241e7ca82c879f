#pragma once

#include "engine/core/Ref.h"
#include "game/ads/AdUnitCallbacks.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsProviders.h"
#include "services/ads/IAdmobClient.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// The Admob network: one ad object per unit, made from the unit's id, loaded, shown once and
// replaced by a new one. The library must report started before anything loads; a load
// asked for before that waits for it.
class AdmobManager final : public engine::ComponentOf<AdmobManager, AdsProviders> {
public:
    // A rewarded or interstitial unit.
    struct AdmobRewarded : AdUnitCallbacks {
        std::string AndroidId;
        // The unit's id on the other mobile platform; not read on this one.
        std::string IosId;
        services::IAdmobClient::AdHandle ad = 0;
        bool IsLoaded = false;
        // A load is asked and unanswered, its retry waits, or the unit shows and its end asks
        // for the next: the unit needs no other load.
        bool AwaitingLoad = false;
        int ReloadAttempts = 0;
    };
    using AdmobInterstetial = AdmobRewarded;
    struct AdmobBanner {
        std::string AndroidId;
        std::string IosId;
        services::IAdmobClient::AdHandle ad = 0;
        bool IsLoaded = false;
        engine::Action<int> OnLoaded;
        int ReloadAttempts = 0;
    };

    std::vector<AdmobRewarded> _rewardedVideoInformation;
    std::vector<AdmobInterstetial> _InterstetialInformation;
    std::vector<AdmobBanner> _bannerInformation;
    int _reloadAttemptsLimit = 10;
    // Real seconds from a rewarded video's close to its completion.
    float _completionDelay = 2.0f;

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
    std::vector<AdmobRewarded>& Units(AdsType type);
    const std::vector<AdmobRewarded>& Units(AdsType type) const;
    void OnInitialized();
    // A new ad object for the unit, replacing the one it had; nothing is requested yet.
    void Renew(AdsType type, int index);
    void RenewBanner(int index);
    services::AdmobAdEvents FullScreenEvents(AdsType type, int index);
    services::AdmobAdEvents BannerEvents(int index);
    void Request(AdsType type, int index);
    void RetryLoad(AdsType type, int index);
    void OnClosed(AdsType type, int index);

    engine::Ref<services::IAdmobClient> _client;
    engine::Ref<AdsManager> _adsManager;
    bool _loadPendingRequest = false;
    bool _intialized = false;
    int _currentVideoIndex = 0;
    int _currentBannerIndex = 0;
    bool _isRewardCompeleted = false;
};

}  // namespace game

/*
 * Binds the ads components and their records to the field names used in data, and passes on the
 * registration of the ads dump. RegisterAdsComponents ties each component name to a class and its
 * members, some with a lower bound, while the Describe overloads do the same for the records held
 * inside those members.
 */
#include "game/ads/AdsComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsDump.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppodealManager.h"
#include "game/ads/TapsellManager.h"

namespace game {

// The records the loader reads (found through ADL).
void Describe(engine::RecordFields<AdsManager::AdsProvidersInformation>& fields) {
    // `Active` is left out on purpose: CheckForAvailableAdProviders computes it at start, so a
    // value from data would be overwritten.
    fields.Field("Platforms", &AdsManager::AdsProvidersInformation::Platforms)
        .Field("Agency", &AdsManager::AdsProvidersInformation::Agency)
        .Field("AdProvider", &AdsManager::AdsProvidersInformation::AdProvider)
        .Field("Priority", &AdsManager::AdsProvidersInformation::Priority);
}

// Each overload has to stay in namespace game, where its record type lives, or the lookup by
// argument no longer finds it.
void Describe(engine::RecordFields<AdmobManager::AdmobRewarded>& fields) {
    fields.Field("AndroidId", &AdmobManager::AdmobRewarded::AndroidId)
        .Field("IosId", &AdmobManager::AdmobRewarded::IosId);
}

void Describe(engine::RecordFields<AdmobManager::AdmobBanner>& fields) {
    fields.Field("AndroidId", &AdmobManager::AdmobBanner::AndroidId).Field("IosId", &AdmobManager::AdmobBanner::IosId);
}

// The strings are the contract with the data: a member can be renamed freely, but a changed string
// no longer matches data written with the old one.
void Describe(engine::RecordFields<TapsellManager::TapsellAds>& fields) {
    fields.Field("Id", &TapsellManager::TapsellAds::Id).Field("Preload", &TapsellManager::TapsellAds::Preload);
}

void Describe(engine::RecordFields<TapsellManager::TapsellBannerAds>& fields) {
    fields.Field("Id", &TapsellManager::TapsellBannerAds::Id)
        .Field("BannerSize", &TapsellManager::TapsellBannerAds::BannerSize)
        .Field("HorizontalAnchor", &TapsellManager::TapsellBannerAds::HorizontalAnchor)
        .Field("VerticalAnchor", &TapsellManager::TapsellBannerAds::VerticalAnchor);
}

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
    // The bounds protect the code that uses the values. `_walkRange` of at least 1 leaves the draw
    // in ChooseAdsProvider one possible result, 0. `_walkSkipBelow` may be 0: no draw falls below
    // it, so the most preferred ready provider is always taken.
    registry.Add<AdsManager>("AdsManager")
        .Field("_adsProviders", &AdsManager::_adsProviders)
        .Field("_isAdsActive", &AdsManager::_isAdsActive)
        .Field("_onWatchAnAd", &AdsManager::_onWatchAnAd)
        .Field("_liveDelay", &AdsManager::_liveDelay, engine::AtLeast(0.0f))
        .Field("_showTimeout", &AdsManager::_showTimeout, engine::AtLeast(1.0f))
        .Field("_retryDelay", &AdsManager::_retryDelay, engine::AtLeast(0.0f))
        // A round at least a second apart: the rounds never run every frame.
        .Field("_reloadIdleUnitsDelay", &AdsManager::_reloadIdleUnitsDelay, engine::AtLeast(1.0f))
        .Field("_walkRange", &AdsManager::_walkRange, engine::AtLeast(1))
        .Field("_walkSkipBelow", &AdsManager::_walkSkipBelow, engine::AtLeast(0));
    // A reload limit of 0 is valid: AllowedToReload then refuses the first reload, since 0
    // attempts already reach the limit.
    registry.Add<AdmobManager>("AdmobManager")
        .Field("_rewardedVideoInformation", &AdmobManager::_rewardedVideoInformation)
        .Field("_InterstetialInformation", &AdmobManager::_InterstetialInformation)
        .Field("_bannerInformation", &AdmobManager::_bannerInformation)
        .Field("_reloadAttemptsLimit", &AdmobManager::_reloadAttemptsLimit, engine::AtLeast(0))
        .Field("_completionDelay", &AdmobManager::_completionDelay, engine::AtLeast(0.0f));
    registry.Add<TapsellManager>("TapsellManager")
        .Field("_rewardedVideos", &TapsellManager::_rewardedVideos)
        .Field("_interstetialVideos", &TapsellManager::_interstetialVideos)
        .Field("_banners", &TapsellManager::_banners)
        .Field("_reloadAttemptsLimit", &TapsellManager::_reloadAttemptsLimit, engine::AtLeast(0))
        .Field("_appKeySetting", &TapsellManager::_appKeySetting);
    registry.Add<AppodealManager>("AppodealManager").Field("_appKeySetting", &AppodealManager::_appKeySetting);
}

// Lets a caller add the section through AdsComponents.h alone, without including AdsDump.
void RegisterAdsDump(DumpSections& sections) { AdsDump::Register(sections); }

}  // namespace game

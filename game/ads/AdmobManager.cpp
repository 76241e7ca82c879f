/*
 * Keeps one client ad object per configured unit and takes it through load, show and replacement.
 * CanServe has to run before Initialize, because it finds the client; Initialize then builds the
 * objects and starts the client, and full-screen loads wait until it reports started. From there
 * the client's events drive the units: loaded marks one ready, a failed load schedules a retry,
 * and a close or a failed show renews the object and requests the next ad. Events carry a unit's
 * index, not its handle, so they act on the unit's state at the time they run.
 */
#include "game/ads/AdmobManager.h"

#include "engine/core/Log.h"
#include "game/foundation/GeneralFunctions.h"

#include <algorithm>

namespace game {
namespace {
services::AdFormat Format(AdsType type) {
    return type == AdsType::rewarded ? services::AdFormat::Rewarded : services::AdFormat::Interstitial;
}
}  // namespace

std::vector<AdmobManager::AdmobRewarded>& AdmobManager::Units(AdsType type) {
    return type == AdsType::rewarded ? _rewardedVideoInformation : _InterstetialInformation;
}

const std::vector<AdmobManager::AdmobRewarded>& AdmobManager::Units(AdsType type) const {
    return type == AdsType::rewarded ? _rewardedVideoInformation : _InterstetialInformation;
}

bool AdmobManager::CanServe() {
    _client = FindClient<services::IAdmobClient>("Admob");
    return static_cast<bool>(_client);
}

void AdmobManager::Initialize(AdsManager& adsManager) {
    _adsManager = engine::Ref<AdsManager>(adsManager);
    if (!_client) return;
    // The objects are made before the client is started, so each unit already has a handle when
    // OnInitialized loads the ads that were waiting.
    for (const AdsType type : {AdsType::rewarded, AdsType::interstetial}) {
        for (std::size_t i = 0; i < Units(type).size(); ++i) Renew(type, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < _bannerInformation.size(); ++i) RenewBanner(static_cast<int>(i));
    _client->Initialize(engine::Action<>(this, &AdmobManager::OnInitialized));
}

void AdmobManager::OnInitialized() {
    engine::Log::Info("admob initialize compeleted");
    _intialized = true;
    if (!_loadPendingRequest) return;
    _loadPendingRequest = false;
    // Both types are asked for, whichever one was wanted before the start. The callback is empty
    // because Record leaves a recorded callback alone when given an empty one.
    LoadAllAds(AdsType::rewarded, LoadedCallback());
    LoadAllAds(AdsType::interstetial, LoadedCallback());
}

void AdmobManager::Renew(AdsType type, int index) {
    AdmobRewarded& unit = Units(type)[static_cast<std::size_t>(index)];
    // A handle of 0 means the unit has no object yet, as on the first call from Initialize. The
    // old object is destroyed before its handle is overwritten, since nothing else here remembers
    // that handle.
    if (unit.ad) _client->Destroy(unit.ad);
    unit.IsLoaded = false;
    unit.ad = _client->Create(Format(type), unit.AndroidId, FullScreenEvents(type, index));
}

void AdmobManager::RenewBanner(int index) {
    AdmobBanner& banner = _bannerInformation[static_cast<std::size_t>(index)];
    if (banner.ad) _client->Destroy(banner.ad);
    banner.IsLoaded = false;
    banner.ad = _client->Create(services::AdFormat::Banner, banner.AndroidId, BannerEvents(index));
}

services::AdmobAdEvents AdmobManager::FullScreenEvents(AdsType type, int index) {
    const bool rewarded = type == AdsType::rewarded;
    // Multiplying by 3 keeps the types of one index apart: index 1 with a type of value 2 gives 1
    // * 3 + 2 = 5, which no other index gives with a type value below 3.
    const auto tag = static_cast<std::uintptr_t>(index) * 3 + static_cast<std::uintptr_t>(type);
    services::AdmobAdEvents events;
    events.loaded = engine::Action<>::Keyed(this, tag, [this, type, index, rewarded] {
        engine::Log::Info("{}", rewarded ? "Admob : Rewarded : Ad loaded" : "Admob : interstetial : Ad Loaded");
        AdmobRewarded& unit = Units(type)[static_cast<std::size_t>(index)];
        // The flags and the attempts are settled before the callback runs, so code called from it
        // already sees the unit as ready.
        unit.IsLoaded = true;
        unit.AwaitingLoad = false;
        unit.ReloadAttempts = 0;
        unit.OnLoaded(index);
    });
    events.failedToLoad = engine::Action<const std::string&>::Keyed(this, tag, [this, type, index, rewarded](
                                                                                   const std::string& message) {
        engine::Log::Info("{}{}", rewarded ? "Admob : Rewarded : Ad Failed To load | message : "
                                           : "Admob : interstetial : Ad Failed To load  | message : ",
                          message);
        RetryLoad(type, index);
    });
    events.failedToShow = engine::Action<const std::string&>::Keyed(this, tag, [this, type, index, rewarded](
                                                                                   const std::string& message) {
        engine::Log::Info("{}{}", rewarded ? "Admob : Rewarded : Ad Failed To Show | message : "
                                           : "Admob : interstetial : Ad Failed To Show | message : ",
                          message);
        // A failed show earns nothing, so the reward flag is cleared before the object is
        // replaced.
        _isRewardCompeleted = false;
        Renew(type, index);
        Request(type, index);
        Units(type)[static_cast<std::size_t>(index)].OnError();
    });
    if (rewarded) {
        events.earnedReward = engine::Action<>::Keyed(this, tag, [this] {
            engine::Log::Info("Admob : Rewarded : Compeleted");
            // The reward is only noted here. OnClosed turns it into a completion, so it counts for
            // the close that follows.
            _isRewardCompeleted = true;
        });
    }
    events.closed = engine::Action<>::Keyed(this, tag, [this, type, index] { OnClosed(type, index); });
    return events;
}

// The object is spent: a new one is loaded for the unit. A rewarded video that earned its
// reward completes a little after the close; one closed early is cancelled at once. An
// interstitial's close is its end.
void AdmobManager::OnClosed(AdsType type, int index) {
    const bool rewarded = type == AdsType::rewarded;
    engine::Log::Info("{}", rewarded ? "Admob : Rewarded : Ad Closed " : "Admob : interstetial : Ad Closed ");
    // The next load is under way before any callback runs, so a handler that calls LoadAd for this
    // unit records its callbacks without starting a second load.
    Renew(type, index);
    Request(type, index);
    const AdmobRewarded& unit = Units(type)[static_cast<std::size_t>(index)];
    if (!rewarded) {
        unit.OnCompelete();
        return;
    }
    // Read and cleared in one step, so that one reward cannot complete two closes.
    const bool earned = std::exchange(_isRewardCompeleted, false);
    if (!earned) {
        unit.OnCanceled();
        return;
    }
    // With the default delay of 2, a video closed at second 30 reports its completion at second
    // 32.
    GeneralFunctions::ActionWithDelay(*this, unit.OnCompelete, _completionDelay);
}

// A banner goes on screen from its loaded event, so asking for its load is also asking to show it.
// After a close the banner gets a new object and is loaded again, which brings it back.
services::AdmobAdEvents AdmobManager::BannerEvents(int index) {
    const auto tag = static_cast<std::uintptr_t>(index);
    services::AdmobAdEvents events;
    events.loaded = engine::Action<>::Keyed(this, tag, [this, index] {
        AdmobBanner& banner = _bannerInformation[static_cast<std::size_t>(index)];
        banner.IsLoaded = true;
        banner.ReloadAttempts = 0;
        _client->Show(banner.ad);
        banner.OnLoaded(index);
    });
    events.failedToLoad = engine::Action<const std::string&>::Keyed(this, tag, [this, index, tag](const std::string&) {
        engine::Log::Info("Admob : Banner : Ad Failed To load  Callback");
        AdmobBanner& banner = _bannerInformation[static_cast<std::size_t>(index)];
        if (!AllowedToReload(banner.ReloadAttempts, _reloadAttemptsLimit)) return;
        // The retry looks the handle up when it runs, since RenewBanner may have replaced it
        // during the wait. Without a manager the delay is 0.
        GeneralFunctions::ActionWithDelay(*this, engine::Action<>::Keyed(this, tag, [this, index] {
            _client->Load(_bannerInformation[static_cast<std::size_t>(index)].ad);
        }), _adsManager ? _adsManager->RetryDelay() : 0.0f);
    });
    events.closed = engine::Action<>::Keyed(this, tag, [this, index] {
        engine::Log::Info("Admob : Banner : Ad Closed Callback");
        RenewBanner(index);
        _client->Load(_bannerInformation[static_cast<std::size_t>(index)].ad);
    });
    return events;
}

void AdmobManager::Request(AdsType type, int index) {
    if (!_client) return;
    AdmobRewarded& unit = Units(type)[static_cast<std::size_t>(index)];
    // Set before the client is called: if the client answered inside Load, setting it afterwards
    // would undo what the loaded event had just cleared.
    unit.AwaitingLoad = true;
    _client->Load(unit.ad);
}

// A failed load is asked again after the manager's delay, while the unit's attempts last.
void AdmobManager::RetryLoad(AdsType type, int index) {
    AdmobRewarded& unit = Units(type)[static_cast<std::size_t>(index)];
    // When the attempts run out, clearing the flag makes the unit idle, so a later LoadAd can
    // start again from 0 attempts. While a retry waits the flag stays set, which keeps LoadAd from
    // asking in between.
    if (!AllowedToReload(unit.ReloadAttempts, _reloadAttemptsLimit)) {
        unit.AwaitingLoad = false;
        return;
    }
    const auto tag = static_cast<std::uintptr_t>(index) * 3 + static_cast<std::uintptr_t>(type);
    GeneralFunctions::ActionWithDelay(*this, engine::Action<>::Keyed(this, tag, [this, type, index] {
        Request(type, index);
    }), _adsManager ? _adsManager->RetryDelay() : 0.0f);
}

void AdmobManager::LoadAd(AdsType type, Callback OnCompelete, Callback OnError, Callback OnCanceled,
                          LoadedCallback OnLoaded, int index) {
    // A banner request goes to banner 0 whatever the index, and its callbacks are not recorded on
    // this path.
    if (type == AdsType::banner) {
        ShowAd(AdsType::banner, 0);
        return;
    }
    AdmobRewarded* unit = UnitAt(Units(type), index);
    if (!unit) {
        engine::Log::Warning("Admob: no unit {} to load", index);
        return;
    }
    unit->Record(OnCompelete, OnError, OnCanceled, OnLoaded);
    // A unit loaded or on its way is not asked twice; an explicit load gives its attempts back.
    if (unit->IsLoaded || unit->AwaitingLoad) return;
    unit->ReloadAttempts = 0;
    // AwaitingLoad stays false here. If it were set, the load made after the start would be taken
    // as already under way and skipped.
    if (!_intialized) {
        _loadPendingRequest = true;
        return;
    }
    Request(type, index);
}

void AdmobManager::LoadAllAds(AdsType type, Callback OnCompelete, Callback OnError, Callback OnCanceled,
                              LoadedCallback OnLoaded) {
    if (type == AdsType::banner) {
        for (AdmobBanner& banner : _bannerInformation) {
            if (OnLoaded) banner.OnLoaded = OnLoaded;
        }
        ShowAd(AdsType::banner, 0);
        return;
    }
    for (std::size_t i = 0; i < Units(type).size(); ++i) {
        LoadAd(type, OnCompelete, OnError, OnCanceled, OnLoaded, static_cast<int>(i));
    }
}

// A banner has to be the exact index asked for, loaded or not, because ShowAd starts its load. For
// the other types the index is a preference handed to ChooseLoadedUnit.
std::optional<int> AdmobManager::ChooseAdsUnit(AdsType type, int preferdIndex) {
    engine::Log::Info("Admob : Choose Ads Unit : preferdIndex : {}", preferdIndex);
    if (type == AdsType::banner) {
        return UnitAt(_bannerInformation, preferdIndex) ? std::optional(preferdIndex) : std::nullopt;
    }
    return ChooseLoadedUnit(Units(type), preferdIndex);
}

// True means the client was asked, not that the ad appeared: a full-screen ad that cannot be shown
// is reported later through its failedToShow event, and a banner still has to load.
bool AdmobManager::ShowAd(AdsType type, int index) {
    const std::optional<int> chosen = ChooseAdsUnit(type, index);
    if (!chosen || !_client) return false;
    engine::Log::Info("Admob : Choose Ads Unit : {}", *chosen);
    if (type == AdsType::banner) {
        engine::Log::Info("Admob : Show Ads Banner ");
        _currentBannerIndex = *chosen;
        AdmobBanner& banner = _bannerInformation[static_cast<std::size_t>(*chosen)];
        banner.ReloadAttempts = 0;
        _client->Load(banner.ad);
        return true;
    }
    engine::Log::Info("{}", type == AdsType::rewarded ? "Admob  : Show Ads Rewarded " : "Admob : Show Ads Interstetial ");
    _currentVideoIndex = *chosen;
    _isRewardCompeleted = false;
    AdmobRewarded& unit = Units(type)[static_cast<std::size_t>(*chosen)];
    unit.ReloadAttempts = 0;
    // A shown object is spent: it is not offered again while it shows, and its end loads the next.
    unit.IsLoaded = false;
    unit.AwaitingLoad = true;
    _client->Show(unit.ad);
    return true;
}

// Banners count as available once one is configured, since showing one starts its load. For the
// other types one loaded unit is enough, so the index is not used.
bool AdmobManager::AdIsAvailable(AdsType type, int) {
    if (type == AdsType::banner) return !_bannerInformation.empty();
    const auto& units = Units(type);
    return std::any_of(units.begin(), units.end(), [](const AdmobRewarded& unit) { return unit.IsLoaded; });
}

// A negative index stands for the unit last shown: -1 after showing unit 1 gives unit 1's id.
// Rewarded and interstitial units share one such index, and an index past the end gives an empty
// text.
std::string AdmobManager::GetAdUnitId(AdsType type, int index) const {
    if (type == AdsType::banner) {
        const int shown = index < 0 ? _currentBannerIndex : index;
        if (shown >= static_cast<int>(_bannerInformation.size())) return {};
        return _bannerInformation[static_cast<std::size_t>(shown)].AndroidId;
    }
    const int shown = index < 0 ? _currentVideoIndex : index;
    const auto& units = Units(type);
    if (shown >= static_cast<int>(units.size())) return {};
    return units[static_cast<std::size_t>(shown)].AndroidId;
}

std::vector<int> AdmobManager::ReadyUnits(AdsType type) const {
    return type == AdsType::banner ? LoadedUnits(_bannerInformation) : LoadedUnits(Units(type));
}

int AdmobManager::UnitCount(AdsType type) const {
    return static_cast<int>(type == AdsType::banner ? _bannerInformation.size() : Units(type).size());
}

// Banners are left out because they keep no AwaitingLoad flag, so one being loaded could not be
// told from an idle one.
std::vector<int> AdmobManager::IdleUnits(AdsType type) const {
    return type == AdsType::banner ? std::vector<int>() : UnitsNeitherLoadedNorAwaited(Units(type));
}

}  // namespace game

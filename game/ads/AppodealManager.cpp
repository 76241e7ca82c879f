/*
 * Adapts the Appodeal client to the ads interface. CanServe has to run before Initialize, because
 * it finds the client and reads the key that Initialize hands over. Loading an interstitial or
 * rewarded ad only records the caller's callbacks; the client's events, wired up in Initialize,
 * run them later. Showing and availability checks go straight to the client, with the ad type
 * translated to the library's own flag.
 */
#include "game/ads/AppodealManager.h"

#include "engine/core/Log.h"

namespace game {

// Succeeds only when both the client and a non-empty key are found. Both stay in the members, so
// this is more than a query.
bool AppodealManager::CanServe() {
    _client = FindClient<services::IAppodealClient>("Appodeal");
    if (!_client) return false;
    _appKey = ReadKey("Appodeal", _appKeySetting);
    return !_appKey.empty();
}

void AppodealManager::Initialize(AdsManager&) {
    if (!_client) return;
    using Client = services::IAppodealClient;
    // The flags are joined with | so that one call registers all three ad types.
    _client->Initialize(_appKey, Client::kInterstitial | Client::kBannerBottom | Client::kRewardedVideo);
    _client->SetInterstitialCallbacks(InterstitialEvents());
    _client->SetRewardedVideoCallbacks(RewardedEvents());
}

// A failed load is not the end of a show: the library keeps loading on its own. An
// interstitial's close is its end.
services::AppodealInterstitialEvents AppodealManager::InterstitialEvents() {
    services::AppodealInterstitialEvents events;
    events.loaded = engine::Action<bool>::Keyed(this, 0, [this](bool) {
        engine::Log::Info("Appodeal :: On Interstetial loaded");
        // The index is 0 because each type has a single unit.
        _interstetialVideo.OnLoaded(0);
    });
    events.failedToLoad = engine::Action<>::Keyed(this, 0, [] {
        engine::Log::Info("Appodeal :: On Interstetial failed to load");
    });
    events.showFailed = engine::Action<>::Keyed(this, 0, [this] { _interstetialVideo.OnError(); });
    events.closed = engine::Action<>::Keyed(this, 0, [this] { _interstetialVideo.OnCompelete(); });
    return events;
}

// The outcome of a rewarded video is decided at its close, whose flag picks completion or
// cancellation. The finished event only logs, so one watched video does not report completion
// twice.
services::AppodealRewardedEvents AppodealManager::RewardedEvents() {
    services::AppodealRewardedEvents events;
    events.loaded = engine::Action<bool>::Keyed(this, 1, [this](bool) {
        engine::Log::Info("Appodeal :: On rewarded loaded");
        _rewardedVideo.OnLoaded(0);
    });
    events.failedToLoad = engine::Action<>::Keyed(this, 1, [] {
        engine::Log::Info("Appodeal :: On rewarded failed To load");
    });
    events.showFailed = engine::Action<>::Keyed(this, 1, [this] { _rewardedVideo.OnError(); });
    events.finished =
        engine::Action<>::Keyed(this, 1, [] { engine::Log::Info("Appodeal :: On rewarded video finished"); });
    events.closed = engine::Action<bool>::Keyed(this, 1, [this](bool finished) {
        engine::Log::Info("Appodeal :: On rewarded video Closed - Finished : {}", finished ? "True" : "False");
        if (finished) {
            _rewardedVideo.OnCompelete();
        } else {
            _rewardedVideo.OnCanceled();
        }
    });
    return events;
}

void AppodealManager::LoadAd(AdsType type, Callback OnCompelete, Callback OnError, Callback OnCanceled,
                             LoadedCallback OnLoaded, int) {
    switch (type) {
        case AdsType::banner:
            // A banner is shown at once and its callbacks are not recorded.
            if (_client) _client->Show(services::IAppodealClient::kBanner);
            break;
        case AdsType::interstetial: _interstetialVideo.Record(OnCompelete, OnError, OnCanceled, OnLoaded); break;
        case AdsType::rewarded: _rewardedVideo.Record(OnCompelete, OnError, OnCanceled, OnLoaded); break;
    }
}

void AppodealManager::LoadAllAds(AdsType type, Callback OnCompelete, Callback OnError, Callback OnCanceled,
                                 LoadedCallback OnLoaded) {
    LoadAd(type, OnCompelete, OnError, OnCanceled, OnLoaded, 0);
}

int AppodealManager::LibraryType(AdsType type) {
    switch (type) {
        case AdsType::banner: return services::IAppodealClient::kBannerBottom;
        case AdsType::interstetial: return services::IAppodealClient::kInterstitial;
        case AdsType::rewarded: return services::IAppodealClient::kRewardedVideo;
    }
    // Reached only by a value outside the enumerators.
    return 0;
}

// Without a client the && stops early and the result is false.
bool AppodealManager::ShowAd(AdsType type, int) { return _client && _client->Show(LibraryType(type)); }

bool AppodealManager::AdIsAvailable(AdsType type, int) { return _client && _client->IsLoaded(LibraryType(type)); }

std::string AppodealManager::GetAdUnitId(AdsType, int) const { return "0"; }

std::vector<int> AppodealManager::ReadyUnits(AdsType type) const {
    if (!_client || !_client->IsLoaded(LibraryType(type))) return {};
    // The list holds unit indices, so {0} means the only unit is ready, while an empty list means
    // nothing is.
    return {0};
}

}  // namespace game

/*
 * Runs the Tapsell ads as a cycle for each unit: request, hold the ad id, show, then request the
 * next. RequestEvents moves a unit through its states as answers arrive, and failed requests come
 * back through RequestWhenAllowed after a delay. ShowAd takes the held id out of the unit, and
 * OnFinished later uses that id to find whose callbacks to run. CanServe must come before
 * Initialize, since it supplies the client and key. Banners take a separate path through
 * ShowBanner and have no loaded state.
 */
#include "game/ads/TapsellManager.h"

#include "engine/core/Debugger.h"
#include "engine/core/Log.h"
#include "game/foundation/GeneralFunctions.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {
namespace {
// The type as the log names it.
std::string_view LogName(AdsType type) {
    switch (type) {
        case AdsType::banner: return "banner";
        case AdsType::interstetial: return "interstetial";
        case AdsType::rewarded: return "rewarded";
    }
    return "";
}

// Gives each pair of type and index its own number, which works because the type values run from 0
// to 2. Interstitial unit 1 gets 1 * 3 + 1 = 4, rewarded unit 1 gets 5 and interstitial unit 2
// gets 7.
std::uintptr_t Tag(AdsType type, int index) {
    return static_cast<std::uintptr_t>(index) * 3 + static_cast<std::uintptr_t>(type);
}
}  // namespace

// A banner would fall through to the interstitial list here, so callers deal with banners before
// they ask for units.
std::vector<TapsellManager::TapsellAds>& TapsellManager::Units(AdsType type) {
    return type == AdsType::rewarded ? _rewardedVideos : _interstetialVideos;
}

const std::vector<TapsellManager::TapsellAds>& TapsellManager::Units(AdsType type) const {
    return type == AdsType::rewarded ? _rewardedVideos : _interstetialVideos;
}

// Fills _client and _appKey for Initialize, and fails when either the client or the key is absent.
bool TapsellManager::CanServe() {
    _client = FindClient<services::ITapsellClient>("Tapsell");
    if (!_client) return false;
    _appKey = ReadKey("Tapsell", _appKeySetting);
    return !_appKey.empty();
}

void TapsellManager::Initialize(AdsManager& adsManager) {
    engine::Log::Info("Tapsell Manager : Initialize");
    // Kept for RetryDelay, which reads the delay from the manager each time a retry is scheduled.
    _adsManager = engine::Ref<AdsManager>(adsManager);
    if (!_client) return;
    _client->Initialize(_appKey);
    _defaultShowOptionsForRewarded = {.backDisabled = false, .immersiveMode = false,
                                      .rotationLockedToPortrait = true, .showDialog = true};
    _defaultShowOptionsForInterstetial = _defaultShowOptionsForRewarded;
    // The two option sets differ only in the dialog, which is on for rewarded ads and off for
    // interstitials.
    _defaultShowOptionsForInterstetial.showDialog = false;
    _client->SetRewardListener(engine::Action<const services::TapsellAdFinished&>(this, &TapsellManager::OnFinished));
}

// Searches both lists by ad id before trying zones, so an exact id in the interstitial list wins
// over a zone match in the rewarded list. The pointer refers into the unit vectors and holds only
// until they are resized; it is null when nothing matches.
std::pair<AdsType, TapsellManager::TapsellAds*> TapsellManager::FindShown(
    const services::TapsellAdFinished& finished) {
    for (const bool byAd : {true, false}) {
        for (const AdsType type : {AdsType::rewarded, AdsType::interstetial}) {
            for (TapsellAds& unit : Units(type)) {
                const bool match =
                    byAd ? !unit.ShownAd.empty() && unit.ShownAd == finished.adId : unit.Id == finished.zoneId;
                if (match) return {type, &unit};
            }
        }
    }
    return {AdsType::rewarded, nullptr};
}

// The end goes to the unit that showed the ad: an interstitial's end never reaches a
// rewarded unit's callbacks.
void TapsellManager::OnFinished(const services::TapsellAdFinished& finished) {
    const auto [type, unit] = FindShown(finished);
    if (!unit) {
        engine::Log::Warning("Tapsell: a finished ad of zone {} matches no unit; ignored", finished.zoneId);
        return;
    }
    // Cleared before the callbacks run, because a callback may show this unit again and set a new
    // id that must survive.
    unit->ShownAd.clear();
    if (!finished.completed) {
        unit->OnCanceled();
        return;
    }
    if (type == AdsType::rewarded) engine::Log::Info("Tapsell manager : OnCompelete Invoked");
    unit->OnCompelete();
}

// Without a manager the delay is zero.
float TapsellManager::RetryDelay() const { return _adsManager ? _adsManager->RetryDelay() : 0.0f; }

void TapsellManager::LoadAd(AdsType type, Callback OnCompelete, Callback OnError, Callback OnCanceled,
                            LoadedCallback OnLoaded, int index) {
    engine::Log::Info("Tapsell Manager : Ads Load : type {} index : {}", LogName(type), index);
    if (type == AdsType::banner) {
        ShowBanner(0);
        return;
    }
    TapsellAds* unit = UnitAt(Units(type), index);
    if (!unit) {
        engine::Log::Warning("Tapsell: no {} unit {} to load", LogName(type), index);
        return;
    }
    // Recorded before the early return below, so a unit that is already loaded or waiting still
    // takes the new callbacks.
    unit->Record(OnCompelete, OnError, OnCanceled, OnLoaded);
    // A unit loaded or on its way is not asked twice; an explicit load gives its attempts back.
    if (unit->IsLoaded || unit->AwaitingLoad) return;
    unit->ReloadAttempts = 0;
    Request(type, index);
}

void TapsellManager::LoadAllAds(AdsType type, Callback OnCompelete, Callback OnError, Callback OnCanceled,
                                LoadedCallback OnLoaded) {
    if (type == AdsType::banner) {
        ShowBanner(0);
        return;
    }
    // Every unit of the type receives the same callbacks; each reports its own index when it
    // loads.
    for (std::size_t i = 0; i < Units(type).size(); ++i) {
        LoadAd(type, OnCompelete, OnError, OnCanceled, OnLoaded, static_cast<int>(i));
    }
}

// The index is not checked here, so it must already be valid for the type's list.
void TapsellManager::Request(AdsType type, int index) {
    if (!_client) return;
    TapsellAds& unit = Units(type)[static_cast<std::size_t>(index)];
    // Set before the client is called, so an answer that arrives during the call is not
    // overwritten afterwards.
    unit.AwaitingLoad = true;
    _client->RequestAd(unit.Id, unit.Preload, RequestEvents(type, index));
}

void TapsellManager::RequestWhenAllowed(AdsType type, int index) {
    TapsellAds& unit = Units(type)[static_cast<std::size_t>(index)];
    if (!AllowedToReload(unit.ReloadAttempts, _reloadAttemptsLimit)) {
        // Giving up clears the flag, which lets a later LoadAd start afresh. While a retry is
        // pending the flag stays set, and LoadAd will not send a second request alongside it.
        unit.AwaitingLoad = false;
        return;
    }
    GeneralFunctions::ActionWithDelay(
        *this, engine::Action<>::Keyed(this, Tag(type, index), [this, type, index] { Request(type, index); }),
        RetryDelay());
}

services::TapsellRequestEvents TapsellManager::RequestEvents(AdsType type, int index) {
    const bool rewarded = type == AdsType::rewarded;
    const std::uintptr_t tag = Tag(type, index);
    // Looks the unit up again at each event instead of holding a reference, which would dangle if
    // the vector reallocated in the meantime.
    auto unit = [this, type, index]() -> TapsellAds& { return Units(type)[static_cast<std::size_t>(index)]; };
    auto retry = [this, type, index] { RequestWhenAllowed(type, index); };
    services::TapsellRequestEvents events;
    events.available = engine::Action<const std::string&>::Keyed(this, tag, [unit, index](const std::string& ad) {
        TapsellAds& loaded = unit();
        // A success gives the unit its full retry allowance again. The whole state is updated
        // before OnLoaded runs, so a callback that shows the ad at once finds it ready.
        loaded.ReloadAttempts = 0;
        loaded.TapsellVideo = ad;
        loaded.IsLoaded = true;
        loaded.AwaitingLoad = false;
        loaded.OnLoaded(index);
    });
    events.noAdAvailable = engine::Action<>::Keyed(this, tag, retry);
    // A failed load is not the end of a show: it is only asked again.
    events.error = engine::Action<const std::string&>::Keyed(this, tag, [retry, type](const std::string& message) {
        engine::Log::Info("Tapsell: {} ad request failed: {}", LogName(type), message);
        retry();
    });
    // Either type: a request left unanswered would keep its unit waiting for the rest of the run.
    events.noNetwork = engine::Action<>::Keyed(this, tag, retry);
    events.expiring =
        engine::Action<const std::string&>::Keyed(this, tag, [this, unit, type, index](const std::string&) {
            // An expired id must not reach ShowAd, so it is dropped together with the loaded flag.
            // The replacement is requested at once, without the retry delay.
            unit().TapsellVideo.reset();
            unit().IsLoaded = false;
            Request(type, index);
        });
    events.closed = engine::Action<const std::string&>::Keyed(this, tag, [this, unit, type, index, rewarded](
                                                                             const std::string&) {
        engine::Log::Info("{}", rewarded ? "Tapsell Manager : Ads Closed rewarded : Load Ads Again"
                                   : "Tapsell Manager : Ads Closed interstetial : Load Ads Again");
        if (!rewarded) unit().TapsellVideo.reset();
        // Closing only starts the next load. Completion and cancellation are reported through
        // OnFinished.
        Request(type, index);
    });
    return events;
}

std::optional<int> TapsellManager::ChooseAdsUnit(AdsType type, int preferdIndex) {
    engine::Log::Info("Tapsell manager : Choose Ads Unit : preferdIndex : {}", preferdIndex);
    // A banner has to exist at exactly the preferred index; no other banner is tried in its place.
    if (type == AdsType::banner) return UnitAt(_banners, preferdIndex) ? std::optional(preferdIndex) : std::nullopt;
    return ChooseLoadedUnit(Units(type), preferdIndex);
}

// Returns true once the client has been asked to show something. A later failure arrives through
// the error callback, not through this result.
bool TapsellManager::ShowAd(AdsType type, int index) {
    const std::optional<int> chosen = ChooseAdsUnit(type, index);
    if (!chosen || !_client) return false;
    engine::Log::Info("Tapsell manager : Choose Ads Unit : {}", *chosen);
    if (type == AdsType::banner) {
        ShowBanner(*chosen);
        return true;
    }
    if (type == AdsType::rewarded) engine::Log::Info("Tapsell manager : Show Ads Rewarded ");
    TapsellAds& unit = Units(type)[static_cast<std::size_t>(*chosen)];
    // Cleared before the ad id is checked, so a unit marked as loaded but holding no ad stops
    // being offered. Such a unit requests a new ad and the show is refused.
    unit.IsLoaded = false;
    if (!unit.TapsellVideo) {
        Request(type, *chosen);
        return false;
    }
    // GetAdUnitId falls back to this index when it is given a negative one.
    _currentVideoIndex = *chosen;
    // Every end of the show asks for the next ad.
    unit.AwaitingLoad = true;
    // The exchange empties TapsellVideo, so one ad id is not shown twice. The copy in ShownAd is
    // what FindShown compares with the finished ad.
    unit.ShownAd = *std::exchange(unit.TapsellVideo, std::nullopt);
    const auto& options =
        type == AdsType::rewarded ? _defaultShowOptionsForRewarded : _defaultShowOptionsForInterstetial;
    const int shown = *chosen;
    _client->ShowAd(unit.Id, unit.ShownAd, options,
                    engine::Action<const std::string&>::Keyed(this, Tag(type, shown), [this, type, shown](
                                                                                          const std::string& message) {
                        engine::Log::Info("Tapsell: the {} ad could not be shown: {}", LogName(type), message);
                        TapsellAds& failed = Units(type)[static_cast<std::size_t>(shown)];
                        failed.ShownAd.clear();
                        // The next ad is requested before OnError runs. With the unit already
                        // marked as awaiting, a callback that calls LoadAd does not cause a second
                        // request.
                        Request(type, shown);
                        failed.OnError();
                    }));
    return true;
}

void TapsellManager::ShowBanner(int index) {
    engine::Log::Info("Tapsell manager : Show Ads Banner ");
    // A missing client or an index without a configured banner ends here, with no retry.
    if (!_client || !UnitAt(_banners, index)) return;
    const TapsellBannerAds& banner = _banners[static_cast<std::size_t>(index)];
    const std::uintptr_t tag = static_cast<std::uintptr_t>(index);
    // The banner is asked for again without a limit, each time after the delay.
    auto again = [this, tag] {
        GeneralFunctions::ActionWithDelay(*this, engine::Action<>::Keyed(this, tag, [this] {
            LoadAd(AdsType::banner, {}, {}, {}, {}, 0);
        }), RetryDelay());
    };
    services::TapsellBannerEvents events;
    events.filled = engine::Action<>::Keyed(this, tag, [this, index] {
        _banners[static_cast<std::size_t>(index)].ReloadAttempts = 0;
    });
    events.noAdAvailable = engine::Action<>::Keyed(this, tag, again);
    events.error = engine::Action<const std::string&>::Keyed(this, tag, [again](const std::string&) { again(); });
    // The client takes plain ints, so the enum values themselves are passed on: the defaults send
    // size 1, horizontal anchor 5 and vertical anchor 2.
    _client->RequestBannerAd(banner.Id, static_cast<int>(banner.BannerSize), static_cast<int>(banner.HorizontalAnchor),
                             static_cast<int>(banner.VerticalAnchor), std::move(events));
}

bool TapsellManager::AdIsAvailable(AdsType type, int index) {
    engine::Debugger::Log(fmt::format("Tapsell manager : Ads is Available : index : {}", index));
    // Banners are not tracked as loaded, so one configured banner is enough to count as available.
    if (type == AdsType::banner) return !_banners.empty();
    const auto& units = Units(type);
    // An index of 0 or more asks about that unit alone and is false past the end. A negative index
    // asks whether any unit is loaded.
    if (index >= 0) return index < static_cast<int>(units.size()) && units[static_cast<std::size_t>(index)].IsLoaded;
    bool any = false;
    // The loop does not stop at the first hit, so that each loaded unit is logged.
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (!units[i].IsLoaded) continue;
        engine::Debugger::Log(fmt::format("Tapsell manager : Ads is Available : {} {} is available", LogName(type), i));
        any = true;
    }
    return any;
}

std::string TapsellManager::GetAdUnitId(AdsType type, int index) const {
    if (type == AdsType::banner) {
        // A negative index means the first banner.
        const int shown = std::max(index, 0);
        return shown < static_cast<int>(_banners.size()) ? _banners[static_cast<std::size_t>(shown)].Id : std::string();
    }
    // A negative index means the unit of the latest video show. An index past the end of the list
    // gives an empty string.
    const int shown = index < 0 ? _currentVideoIndex : index;
    const auto& units = Units(type);
    return shown < static_cast<int>(units.size()) ? units[static_cast<std::size_t>(shown)].Id : std::string();
}

std::vector<int> TapsellManager::ReadyUnits(AdsType type) const {
    // Banners carry no loaded flag, so none is reported as ready.
    return type == AdsType::banner ? std::vector<int>() : LoadedUnits(Units(type));
}

int TapsellManager::UnitCount(AdsType type) const {
    return static_cast<int>(type == AdsType::banner ? _banners.size() : Units(type).size());
}

std::vector<int> TapsellManager::IdleUnits(AdsType type) const {
    // Banners are never listed as idle; ShowBanner schedules their repeat requests itself.
    return type == AdsType::banner ? std::vector<int>() : UnitsNeitherLoadedNorAwaited(Units(type));
}

}  // namespace game

/*
 * Plays three ad networks on the desktop from one object: Admob by ad handle, Tapsell by zone and
 * ad id, Appodeal by a cache it refills itself. Their loads share one path: Request queues,
 * StartIfDecided fixes the answer from the settings, and FinishLoad delivers it after a delay.
 * Full-screen shows go through StartShow, RunShow and EndShow, which hand the ending back to the
 * network's own notifications. The networks share one show slot and one banner slot, so an ad of
 * one can refuse or replace that of another. Notifications may call back into this object, so
 * state is updated and callbacks are copied before they run.
 */
#include "services/ads/TestAdNetwork.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/prefab/PrefabLoader.h"
#include "services/ads/TestAdOverlay.h"
#include "services/common/Deferred.h"

#include <algorithm>
#include <utility>

namespace services {

namespace {
constexpr const char* kNoFill = "no ad for this unit on the test network";
constexpr const char* kNotStarted = "the library is not initialized";
constexpr const char* kShowFailed = "the ad failed to show on the test network";
constexpr const char* kAnotherShowing = "another ad is showing";
// Appodeal calls name a type and no unit, so its units share this id and differ by format alone.
constexpr const char* kAppodealUnit = "0";
// The bound StartShow gives to the random draw that it casts to TestAdEnding, so it has to keep
// step with that enum.
constexpr int kEndingCount = 4;
}  // namespace

void TestAdNetwork::Awake() {
    // One object answers for all three client interfaces, and also under its own type for code
    // that steers the test. OnDestroy has to withdraw the same four registrations.
    engine::Services::Register<IAdmobClient>(*this);
    engine::Services::Register<ITapsellClient>(*this);
    engine::Services::Register<IAppodealClient>(*this);
    engine::Services::Register<TestAdNetwork>(*this);
}

void TestAdNetwork::OnDestroy() {
    engine::Services::Unregister<IAdmobClient>(*this);
    engine::Services::Unregister<ITapsellClient>(*this);
    engine::Services::Unregister<IAppodealClient>(*this);
    engine::Services::Unregister<TestAdNetwork>(*this);
}

// --- Admob

void TestAdNetwork::Initialize(engine::Action<> onInitialized) {
    engine::Log::Info("Test ad network: Admob started");
    // Set at once, not with the deferred callback, so a Load made before `onInitialized` runs is
    // already accepted.
    admobStarted_ = true;
    Later([onInitialized = std::move(onInitialized)] { onInitialized(); });
}

IAdmobClient::AdHandle TestAdNetwork::Create(AdFormat format, std::string_view unitId, AdmobAdEvents events) {
    const AdHandle handle = nextAdmobAd_++;
    TestAdUnit unit{AdNetworkName::Admob, format, std::string(unitId)};
    // Recorded before the next line moves the unit into the map.
    Know(unit);
    admobAds_.emplace(handle, AdmobAd{std::move(unit), std::move(events)});
    return handle;
}

// Moves an object from Idle to Loading. A failed load puts it back to Idle, so the same object may
// be loaded again, while Shown is final: a second ad needs a new object.
void TestAdNetwork::Load(AdHandle handle) {
    AdmobAd* ad = FindAdmob(handle);
    if (!ad) {
        engine::Log::Warning("Test ad network: Admob Load of ad object {}, which does not exist", handle);
        return;
    }
    if (ad->state != AdState::Idle) {
        engine::Log::Warning("Test ad network: Admob ad object {} is loading, loaded or shown; Load does nothing",
                             handle);
        return;
    }
    if (!admobStarted_) {
        Later([this, handle] { AdmobFailedToLoad(handle, kNotStarted); });
        return;
    }
    ad->state = AdState::Loading;
    // The callbacks hold the handle and not `ad`, because Destroy may erase the object while the
    // load runs. The handle in the request lets Destroy find and drop it.
    Request({.unit = ad->unit,
             .admobAd = handle,
             .loaded = [this, handle] { AdmobLoaded(handle); },
             .failed = [this, handle](const std::string& message) { AdmobFailedToLoad(handle, message); }});
}

void TestAdNetwork::Show(AdHandle handle) {
    AdmobAd* ad = FindAdmob(handle);
    if (!ad) {
        engine::Log::Warning("Test ad network: Admob Show of ad object {}, which does not exist", handle);
        return;
    }
    // A banner takes no show slot and sends no notification. Its state stays Loaded, so showing it
    // again just puts it up again.
    if (ad->unit.format == AdFormat::Banner) {
        if (ad->state != AdState::Loaded) {
            engine::Log::Warning("Test ad network: Admob banner {} is not loaded; Show does nothing", ad->unit.unitId);
            return;
        }
        ShowBanner({ad->unit, handle});
        return;
    }
    if (ad->state != AdState::Loaded) {
        Later([this, handle] { AdmobFailedToShow(handle, "the ad is not loaded"); });
        return;
    }
    // The start callback is empty because Admob's events have none for an ad that opens.
    const bool started = StartShow(
        ad->unit, handle, [] {}, [this, handle](TestAdEnding ending) { EndAdmobShow(handle, ending); });
    if (!started) {
        Later([this, handle] { AdmobFailedToShow(handle, kAnotherShowing); });
        return;
    }
    // Marked after StartShow has accepted it: an ad refused because another is showing stays
    // Loaded and can be shown later.
    ad->state = AdState::Shown;
}

// Clears each place that may still refer to the object: its queued load, its banner and its show.
// The show slot is reset without EndShow, so `closed` is not sent, and RunShow stops at its next
// IsShowing check. Notifications already deferred find no object in FindAdmob and do nothing.
void TestAdNetwork::Destroy(AdHandle handle) {
    if (admobAds_.erase(handle) == 0) return;
    std::erase_if(requests_, [handle](const LoadRequest& request) { return request.admobAd == handle; });
    if (banner_ && banner_->admobAd == handle) HideBanner();
    if (show_ && show_->admobAd == handle) {
        show_.reset();
        if (TestAdOverlay* overlay = Overlay()) overlay->HideCard();
    }
}

void TestAdNetwork::AdmobLoaded(AdHandle handle) {
    AdmobAd* ad = FindAdmob(handle);
    if (!ad) return;
    ad->state = AdState::Loaded;
    // Copied because the callback may destroy this ad, and with it the Action that is running.
    const engine::Action<> loaded = ad->events.loaded;
    loaded();
}

void TestAdNetwork::AdmobFailedToLoad(AdHandle handle, const std::string& message) {
    AdmobAd* ad = FindAdmob(handle);
    if (!ad) return;
    ad->state = AdState::Idle;
    const engine::Action<const std::string&> failed = ad->events.failedToLoad;
    failed(message);
}

void TestAdNetwork::AdmobFailedToShow(AdHandle handle, std::string message) {
    AdmobAd* ad = FindAdmob(handle);
    if (!ad) return;
    const engine::Action<const std::string&> failed = ad->events.failedToShow;
    failed(message);
}

// Each notification looks its object up again: the one before may have destroyed it.
void TestAdNetwork::EndAdmobShow(AdHandle handle, TestAdEnding ending) {
    if (ending == TestAdEnding::Fail) {
        AdmobFailedToShow(handle, kShowFailed);
        return;
    }
    AdmobAd* ad = FindAdmob(handle);
    // The reward needs both a rewarded unit and a Complete ending. An interstitial that completes,
    // or a rewarded ad ended by Close or Cancel, sends just `closed`.
    if (ad && ending == TestAdEnding::Complete && ad->unit.format == AdFormat::Rewarded) {
        const engine::Action<> earned = ad->events.earnedReward;
        earned();
        ad = FindAdmob(handle);
    }
    if (!ad) return;
    const engine::Action<> closed = ad->events.closed;
    closed();
}

TestAdNetwork::AdmobAd* TestAdNetwork::FindAdmob(AdHandle handle) {
    const auto found = admobAds_.find(handle);
    return found == admobAds_.end() ? nullptr : &found->second;
}

// --- Tapsell

void TestAdNetwork::Initialize(std::string_view appKey) {
    // An empty key also stops a network that had started. Requests are then answered with
    // kNotStarted through `error`.
    tapsellStarted_ = !appKey.empty();
    if (!tapsellStarted_) {
        engine::Log::Error("Test ad network: Tapsell was started without an application key; no ad loads");
        return;
    }
    engine::Log::Info("Test ad network: Tapsell started");
}

void TestAdNetwork::SetRewardListener(engine::Action<const TapsellAdFinished&> onFinished) {
    tapsellListener_ = std::move(onFinished);
}

// The caching flag has no effect here. A refused load arrives through `error`, with the same text
// as for the other networks.
void TestAdNetwork::RequestAd(std::string_view zoneId, bool, TapsellRequestEvents events) {
    TestAdUnit unit{AdNetworkName::Tapsell, TapsellFormat(zoneId), std::string(zoneId)};
    Know(unit);
    if (!tapsellStarted_) {
        Later([error = events.error] { error(kNotStarted); });
        return;
    }
    auto loaded = [this, unit, events] {
        const std::string adId = "tapsell-ad-" + std::to_string(nextTapsellAd_++);
        // Stored before `available` runs, because that callback may pass the id straight to
        // ShowAd. Ids come from a counter, so one zone can hold several loaded ads at once.
        tapsellAds_.emplace(adId, TapsellAd{unit, events});
        events.available(adId);
    };
    Request({.unit = unit,
             .loaded = std::move(loaded),
             .failed = [error = events.error](const std::string& message) { error(message); }});
}

void TestAdNetwork::ShowAd(std::string_view zoneId, std::string_view adId, const TapsellShowOptions&,
                           engine::Action<const std::string&> onShowError) {
    const auto found = tapsellAds_.find(std::string(adId));
    // Both the id and the zone must match: an ad handed out for one zone is unknown when shown
    // through another.
    const bool known = found != tapsellAds_.end() && found->second.unit.unitId == zoneId;
    if (!known || found->second.shown) {
        engine::Log::Warning("Test ad network: Tapsell ad '{}' of zone '{}' is {}", adId, zoneId,
                             known ? "shown already" : "not one the zone handed out");
        Later([onShowError, message = std::string(known ? "the ad was shown already" : "no such ad")] {
            onShowError(message);
        });
        return;
    }
    TapsellAd& ad = found->second;
    // An owned copy of the id, since the callbacks run after the caller's string view may be gone.
    const std::string id = found->first;
    auto started = [opened = ad.events.opened, id] { opened(id); };
    auto ended = [this, id, onShowError](TestAdEnding ending) { EndTapsellShow(id, ending, onShowError); };
    // Handle 0 marks a show that no Admob object owns, so Destroy leaves it alone.
    if (!StartShow(ad.unit, 0, std::move(started), std::move(ended))) {
        Later([onShowError] { onShowError(kAnotherShowing); });
        return;
    }
    // The entry stays in the map after the show, which is how a second ShowAd can be told that the
    // ad was shown already.
    ad.shown = true;
}

void TestAdNetwork::RequestBannerAd(std::string_view zoneId, int, int, int, TapsellBannerEvents events) {
    TestAdUnit unit{AdNetworkName::Tapsell, AdFormat::Banner, std::string(zoneId)};
    Know(unit);
    if (!tapsellStarted_) {
        Later([error = events.error] { error(kNotStarted); });
        return;
    }
    // Tapsell has no separate call to show a banner, so it goes up as soon as the load succeeds,
    // just before `filled` is sent. The size and anchors do not change what is shown.
    auto filled = [this, unit, filled = events.filled] {
        ShowBanner({unit});
        filled();
    };
    Request({.unit = unit,
             .loaded = std::move(filled),
             .failed = [error = events.error](const std::string& message) { error(message); }});
}

// A zone id does not tell its format, so the list from the prefab does: a zone missing from it
// counts as Rewarded. The format matters for matching settings and for labels; Tapsell's
// notifications are the same for both.
AdFormat TestAdNetwork::TapsellFormat(std::string_view zoneId) const {
    const bool interstitial = std::find(_tapsellInterstitialZones.begin(), _tapsellInterstitialZones.end(), zoneId) !=
                              _tapsellInterstitialZones.end();
    return interstitial ? AdFormat::Interstitial : AdFormat::Rewarded;
}

// The ad's closed comes before the network-wide finished.
void TestAdNetwork::EndTapsellShow(const std::string& adId, TestAdEnding ending,
                                   const engine::Action<const std::string&>& onShowError) {
    if (ending == TestAdEnding::Fail) {
        onShowError(kShowFailed);
        return;
    }
    const auto found = tapsellAds_.find(adId);
    if (found == tapsellAds_.end()) return;
    const std::string zoneId = found->second.unit.unitId;
    const engine::Action<const std::string&> closed = found->second.events.closed;
    closed(adId);
    // Read after `closed` has run, so a listener that `closed` installs receives this finish. The
    // copy keeps the Action alive if the listener replaces itself.
    const engine::Action<const TapsellAdFinished&> finished = tapsellListener_;
    finished(TapsellAdFinished{zoneId, adId, ending == TestAdEnding::Complete});
}

// --- Appodeal

void TestAdNetwork::Initialize(std::string_view appKey, int adTypes) {
    if (appKey.empty()) {
        engine::Log::Error("Test ad network: Appodeal was started without an application key; no ad loads");
        return;
    }
    engine::Log::Info("Test ad network: Appodeal started for ad types {}", adTypes);
    appodealStarted_ = true;
    // The types are bit masks, and one shared bit is enough to start a type. For example 131,
    // which is 128 + 3, starts Rewarded and Interstitial but not Banner, whose bits are 4 and 8.
    if (adTypes & kInterstitial) Cache(AdFormat::Interstitial).started = true;
    if (adTypes & (kBanner | kBannerBottom)) Cache(AdFormat::Banner).started = true;
    if (adTypes & kRewardedVideo) Cache(AdFormat::Rewarded).started = true;
    // Loading begins here, without a request from the game.
    RefillAppodeal({});
}

void TestAdNetwork::SetInterstitialCallbacks(AppodealInterstitialEvents events) {
    appodealInterstitial_ = std::move(events);
}

void TestAdNetwork::SetRewardedVideoCallbacks(AppodealRewardedEvents events) { appodealRewarded_ = std::move(events); }

// Expects a single type: AppodealFormat compares the whole value, so a combination such as 131 has
// no format and gives false, and Show then returns false too.
bool TestAdNetwork::IsLoaded(int adTypes) {
    const std::optional<AdFormat> format = AppodealFormat(adTypes);
    return appodealStarted_ && format && Cache(*format).state == AdState::Loaded;
}

bool TestAdNetwork::Show(int adTypes) {
    if (!IsLoaded(adTypes)) {
        engine::Log::Info("Test ad network: Appodeal has no ad of type {} loaded to show", adTypes);
        return false;
    }
    const AdFormat format = *AppodealFormat(adTypes);
    // A banner stays Loaded in the cache, so it can be shown again and no new one is requested.
    if (format == AdFormat::Banner) {
        ShowBanner({AppodealUnit(format)});
        return true;
    }
    auto started = [this, format] {
        // The callback is looked up when the show begins, so callbacks set after Show still take
        // effect.
        const engine::Action<> shown =
            format == AdFormat::Rewarded ? appodealRewarded_.shown : appodealInterstitial_.shown;
        shown();
    };
    auto ended = [this, format](TestAdEnding ending) { EndAppodealShow(format, ending); };
    // When another ad holds the slot, the cached ad stays Loaded for a later try.
    if (!StartShow(AppodealUnit(format), 0, std::move(started), std::move(ended))) return false;
    Cache(format).state = AdState::Shown;
    return true;
}

// The network caches its own ads: a started type that holds none asks for one.
void TestAdNetwork::RefillAppodeal(const TestAdSelector& selector) {
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
        AppodealCache& cache = Cache(format);
        const TestAdUnit unit = AppodealUnit(format);
        // Skipping types that are Loading, Loaded or Shown keeps one ad or request per type. A
        // request still waiting for a setting counts as Loading.
        if (!appodealStarted_ || !cache.started || cache.state != AdState::Idle) continue;
        if (!TestAdSettings::Matches(selector, unit)) continue;
        cache.state = AdState::Loading;
        auto loaded = [this, format] {
            Cache(format).state = AdState::Loaded;
            // The client interface has no banner callbacks, so a banner changes state silently.
            if (format == AdFormat::Banner) return;
            const engine::Action<bool> notify =
                format == AdFormat::Rewarded ? appodealRewarded_.loaded : appodealInterstitial_.loaded;
            // False tells the game that the ad did not come from the precache.
            notify(false);
        };
        auto failed = [this, format](const std::string&) {
            // No new request is made here: under a setting that refuses, it would fail again after
            // every load delay. The type asks again when a matching SetAvailability calls
            // RefillAppodeal.
            Cache(format).state = AdState::Idle;
            if (format == AdFormat::Banner) return;
            const engine::Action<> notify =
                format == AdFormat::Rewarded ? appodealRewarded_.failedToLoad : appodealInterstitial_.failedToLoad;
            notify();
        };
        Request({.unit = unit, .loaded = std::move(loaded), .failed = std::move(failed)});
    }
}

// A shown ad leaves the cache whatever its end, and the network asks for the next one.
void TestAdNetwork::EndAppodealShow(AdFormat format, TestAdEnding ending) {
    // Must come before the refill, which skips a type that is not Idle. The next load is therefore
    // under way when the game hears of the ending.
    Cache(format).state = AdState::Idle;
    RefillAppodeal({.network = AdNetworkName::Appodeal, .format = format});
    if (format == AdFormat::Interstitial) {
        const AppodealInterstitialEvents events = appodealInterstitial_;
        ending == TestAdEnding::Fail ? events.showFailed() : events.closed();
        return;
    }
    const AppodealRewardedEvents events = appodealRewarded_;
    if (ending == TestAdEnding::Fail) {
        events.showFailed();
        return;
    }
    const bool finished = ending == TestAdEnding::Complete;
    // A Complete ending sends `finished` and then `closed(true)`; Close and Cancel send just
    // `closed(false)`.
    if (finished) events.finished();
    events.closed(finished);
}

std::optional<AdFormat> TestAdNetwork::AppodealFormat(int adType) {
    switch (adType) {
        case kInterstitial: return AdFormat::Interstitial;
        case kBanner:
        case kBannerBottom: return AdFormat::Banner;
        case kRewardedVideo: return AdFormat::Rewarded;
        default: return std::nullopt;
    }
}

TestAdUnit TestAdNetwork::AppodealUnit(AdFormat format) { return {AdNetworkName::Appodeal, format, kAppodealUnit}; }

// --- Settings and requests

void TestAdNetwork::SetAvailability(const TestAdSelector& selector, TestAdAvailability availability) {
    settings_.SetAvailability(selector, availability);
    // The setting is stored first, then waiting requests look up their own unit's answer, so the
    // selector need not be checked here. Requests already started keep theirs.
    for (LoadRequest& request : requests_) {
        if (!request.started) StartIfDecided(request);
    }
    // Appodeal types left Idle by an earlier refusal try again now. Admob and Tapsell load again
    // when the game asks.
    RefillAppodeal(selector);
}

void TestAdNetwork::SetEnding(const TestAdSelector& selector, TestAdEnding ending,
                              std::optional<double> afterSeconds) {
    // Written as a negated comparison so that NaN is rejected along with negative numbers; 0
    // passes and ends the show without a wait.
    if (afterSeconds && !(*afterSeconds >= 0.0)) {
        engine::Log::Warning("Test ad network: an ending after {} s is not a span of time; it ends at its own delay",
                             *afterSeconds);
        afterSeconds.reset();
    }
    settings_.SetEnding(selector, {ending, afterSeconds});
}

// Keeps distinct units in the order they were first named, for Dump to list.
void TestAdNetwork::Know(const TestAdUnit& unit) {
    if (std::find(units_.begin(), units_.end(), unit) == units_.end()) units_.push_back(unit);
}

void TestAdNetwork::Request(LoadRequest request) {
    // The id finds the request again when its delay is over, since its place in the list may have
    // shifted by then.
    request.id = nextRequest_++;
    requests_.push_back(std::move(request));
    StartIfDecided(requests_.back());
}

// The answer is decided when the load starts: a later setting does not change it.
void TestAdNetwork::StartIfDecided(LoadRequest& request) {
    const TestAdAvailability availability = settings_.AvailabilityOf(request.unit);
    // The request stays queued and unstarted until SetAvailability tries it again.
    if (availability == TestAdAvailability::None) return;
    request.started = true;
    const bool loads = availability == TestAdAvailability::Ready;
    Deferred::Call(*this, _loadSeconds, [this, id = request.id, loads] { FinishLoad(id, loads); });
}

void TestAdNetwork::FinishLoad(std::uint64_t id, bool loaded) {
    const auto found =
        std::find_if(requests_.begin(), requests_.end(), [id](const LoadRequest& request) { return request.id == id; });
    // Destroy may have dropped the request during the delay.
    if (found == requests_.end()) return;
    // Taken out of the list before its callback runs, because the callback may request another ad
    // and change the list.
    LoadRequest request = std::move(*found);
    requests_.erase(found);
    if (loaded) {
        request.loaded();
    } else {
        request.failed(kNoFill);
    }
}

// Defers answers that are known at once, so that callers are not called back inside their own
// call.
void TestAdNetwork::Later(std::function<void()> call) { Deferred::Call(*this, 0.0, std::move(call)); }

// --- Shows

bool TestAdNetwork::StartShow(const TestAdUnit& unit, AdHandle admobAd, std::function<void()> started,
                              std::function<void(TestAdEnding)> ended) {
    // One slot serves the full-screen ads of all three networks; banners do not use it.
    if (show_) {
        engine::Log::Warning("Test ad network: {} {} '{}' cannot show while another ad shows", Name(unit.network),
                             Name(unit.format), unit.unitId);
        return false;
    }
    const TestAdShowEnding setting = settings_.EndingOf(unit);
    const TestAdEnding ending =
        randomEndings_ ? static_cast<TestAdEnding>(engine::Random::Range(0, kEndingCount)) : setting.ending;
    const double ownDelay = ending == TestAdEnding::Cancel ? 0.0 : _showSeconds;
    // A set delay counts unless endings are random. With `_showSeconds` at 5, a set Cancel ends
    // after 0 s, a set Cancel with a delay of 2 after 2 s, and a randomly drawn Complete after 5 s
    // whatever the setting says.
    const double seconds = !randomEndings_ && setting.afterSeconds ? *setting.afterSeconds : ownDelay;
    const std::uint64_t id = nextShow_++;
    show_ = ShowInFlight{.id = id,
                         .unit = unit,
                         .admobAd = admobAd,
                         .ending = ending,
                         .seconds = seconds,
                         .started = std::move(started),
                         .ended = std::move(ended)};
    engine::Log::Info("Test ad network: {} shows {} '{}', which ends as {} in {} s", Name(unit.network),
                      Name(unit.format), unit.unitId, Name(ending), seconds);
    engine::Routines::Start(RunShow(id), *this);
    return true;
}

// A show that fails never reaches the screen.
engine::Routine TestAdNetwork::RunShow(std::uint64_t id) {
    // Lets the caller finish its Show call, and mark its ad as shown, before any notification of
    // the show is sent.
    co_await engine::NextFrame();
    if (!IsShowing(id)) co_return;
    show_->begun = true;
    // Fixed here and not in StartShow, so the countdown starts when the card appears. The overlay
    // and OnPlayerClosed use this same moment.
    show_->endsAt = engine::Time::RealtimeSinceStartup() + show_->seconds;
    if (show_->ending != TestAdEnding::Fail) {
        if (TestAdOverlay* overlay = Overlay()) {
            overlay->ShowCard(Name(show_->unit.network), Name(show_->unit.format), show_->unit.unitId, show_->endsAt,
                              engine::Action<>(this, &TestAdNetwork::OnPlayerClosed));
        }
        // Copied because the callback may destroy the ad, which empties the slot and would free
        // the function while it runs. For the same reason the slot is checked again below.
        const std::function<void()> started = show_->started;
        started();
    }
    if (!IsShowing(id)) co_return;
    // A failing show waits as well, so its failure is reported after the delay with no card on
    // screen.
    if (show_->seconds > 0.0) co_await engine::WaitRealtime(show_->seconds);
    // The player may have closed the ad during the wait, and another show may have taken the slot;
    // the id tells them apart.
    if (!IsShowing(id)) co_return;
    EndShow(show_->ending);
}

void TestAdNetwork::EndShow(TestAdEnding ending) {
    // Needs a show in the slot. The show is moved out and the slot emptied before `ended` runs, so
    // a callback that shows the next ad at once is not refused.
    ShowInFlight show = std::move(*show_);
    show_.reset();
    if (TestAdOverlay* overlay = Overlay()) overlay->HideCard();
    engine::Log::Info("Test ad network: {} {} '{}' ended as {}", Name(show.unit.network), Name(show.unit.format),
                      show.unit.unitId, Name(ending));
    show.ended(ending);
}

// The player's Close: before the countdown ends it closes the ad early, after it with its
// reward.
void TestAdNetwork::OnPlayerClosed() {
    if (!show_) return;
    // A show that began at 100 s with 5 s to run has `endsAt` 105: closing at 103 gives Close, and
    // closing at 105 or later gives the ending chosen at the start.
    const bool early = !show_->begun || engine::Time::RealtimeSinceStartup() < show_->endsAt;
    EndShow(early ? TestAdEnding::Close : show_->ending);
}

// The new banner replaces the one before, whichever network it came from. It can be up while a
// full-screen ad shows.
void TestAdNetwork::ShowBanner(Banner banner) {
    engine::Log::Info("Test ad network: {} banner '{}' shows", Name(banner.unit.network), banner.unit.unitId);
    if (TestAdOverlay* overlay = Overlay()) overlay->ShowBanner(Name(banner.unit.network), banner.unit.unitId);
    banner_ = std::move(banner);
}

void TestAdNetwork::HideBanner() {
    banner_.reset();
    if (TestAdOverlay* overlay = Overlay()) overlay->HideBanner();
}

// Made on first use, on this object, so it lives as long as the network.
TestAdOverlay* TestAdNetwork::Overlay() {
    if (overlay_ || overlayTried_ || _cardPrefab.empty()) return overlay_.Get();
    // Set before the spawn, so a prefab that fails is not tried again on every call. Callers check
    // for null, and ads then keep their timing and notifications without a picture.
    overlayTried_ = true;
    engine::GameObject* spawned = engine::PrefabLoader::Spawn(_cardPrefab, &transform());
    if (!spawned) return nullptr;
    overlay_ = spawned->GetComponent<TestAdOverlay>();
    if (!overlay_) engine::Log::Warning("Test ad network: {} holds no TestAdOverlay; ads show nothing", _cardPrefab);
    return overlay_.Get();
}

// --- Dump

nlohmann::ordered_json TestAdNetwork::Dump() const {
    nlohmann::ordered_json units = nlohmann::ordered_json::array();
    for (const TestAdUnit& unit : units_) {
        nlohmann::ordered_json entry = ToJson(unit);
        entry["availability"] = Name(settings_.AvailabilityOf(unit));
        const TestAdShowEnding ending = settings_.EndingOf(unit);
        entry["ending"] = Name(ending.ending);
        // Null means that no delay is set and the show uses its own.
        entry["after"] = ending.afterSeconds ? nlohmann::ordered_json(*ending.afterSeconds) : nullptr;
        units.push_back(std::move(entry));
    }
    nlohmann::ordered_json loaded = nlohmann::ordered_json::array();
    for (const auto& [handle, ad] : admobAds_) {
        // A banner on screen is still listed, since showing it leaves its state at Loaded.
        if (ad.state != AdState::Loaded) continue;
        nlohmann::ordered_json entry = ToJson(ad.unit);
        entry["ad"] = handle;
        loaded.push_back(std::move(entry));
    }
    for (const auto& [adId, ad] : tapsellAds_) {
        if (ad.shown) continue;
        nlohmann::ordered_json entry = ToJson(ad.unit);
        entry["ad"] = adId;
        loaded.push_back(std::move(entry));
    }
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
        // The cache array is indexed by the format's enum value: Banner 0, Interstitial 1,
        // Rewarded 2.
        if (appodeal_[static_cast<std::size_t>(format)].state != AdState::Loaded) continue;
        nlohmann::ordered_json entry = ToJson(AppodealUnit(format));
        entry["ad"] = nullptr;
        loaded.push_back(std::move(entry));
    }
    nlohmann::ordered_json requests = nlohmann::ordered_json::array();
    for (const LoadRequest& request : requests_) {
        nlohmann::ordered_json entry = ToJson(request.unit);
        // "waiting" is a request whose setting has not decided its answer; "loading" has its
        // answer and is waiting out the delay.
        entry["state"] = request.started ? "loading" : "waiting";
        requests.push_back(std::move(entry));
    }
    nlohmann::ordered_json show = nullptr;
    if (show_) {
        show = ToJson(show_->unit);
        show["ending"] = Name(show_->ending);
        show["started"] = show_->begun;
        // `endsAt` is set when the show begins, so before that the whole length is reported. The
        // clamp covers the moment between the end time and the routine's next step.
        show["secondsLeft"] = show_->begun
                                  ? std::max(0.0, show_->endsAt - engine::Time::RealtimeSinceStartup())
                                  : show_->seconds;
    }
    nlohmann::ordered_json banner = nullptr;
    if (banner_) banner = ToJson(banner_->unit);
    nlohmann::ordered_json json;
    json["started"] = {{"Admob", admobStarted_}, {"Tapsell", tapsellStarted_}, {"Appodeal", appodealStarted_}};
    json["loadSeconds"] = _loadSeconds;
    json["showSeconds"] = _showSeconds;
    json["randomEndings"] = randomEndings_;
    json["settings"] = settings_.Dump();
    json["units"] = std::move(units);
    json["loaded"] = std::move(loaded);
    json["requests"] = std::move(requests);
    json["show"] = std::move(show);
    json["banner"] = std::move(banner);
    return json;
}

}  // namespace services

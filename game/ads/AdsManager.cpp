/*
 * Carries an ad request from provider setup to the caller's callback. Start works out which
 * providers can serve, initializes them and, after a delay, goes live; only then does the manager
 * ask for loads or accept requests. A rewarded or interstitial request sits in `_request` while
 * its provider shows the ad, and OnResult or Timeout passes its end to Finish. Provider handlers
 * carry an index into `_adsProviders`, so that list must keep its order once loading has begun.
 * Banners bypass all of this and have no callbacks.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Services.h"
#include "game/ads/AdsProviders.h"
#include "game/services/IGeneralPopups.h"
#include "game/startup/Network.h"
#include "game/startup/PlatformManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace game {
namespace {
// Indexed by Result, so the first three follow its order; the fourth names the count at
// `kOrphaned`, which is not a Result.
constexpr std::array<std::string_view, 4> kResultNames = {"completed", "failed", "cancelled", "orphaned"};

std::string_view TypeName(AdsType type) {
    switch (type) {
        case AdsType::banner: return "banner";
        case AdsType::interstetial: return "interstitial";
        case AdsType::rewarded: return "rewarded";
    }
    return "";
}

services::AdType AnalyticsType(AdsType type) {
    switch (type) {
        case AdsType::banner: return services::AdType::Banner;
        case AdsType::interstetial: return services::AdType::Interstitial;
        case AdsType::rewarded: return services::AdType::RewardedVideo;
    }
    return services::AdType::Undefined;
}

// Takes the whole text or nothing: "12" gives 12 and "-3" gives -3, while "12a", " 12", "+12", an
// empty text and a number too large for int give none.
std::optional<int> ParseInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

const engine::Scene* ActiveScene() { return engine::SceneManager::GetActiveScene(); }
}  // namespace

engine::RegisteredStatic<engine::Ref<AdsManager>> AdsManager::_Instance;

void AdsManager::Awake() {
    if (Instance()) {
        engine::Destroy(gameObject());
        return;
    }
    *_Instance = engine::Ref<AdsManager>(*this);
    engine::DontDestroyOnLoad(gameObject());
    engine::Services::Register<IAds>(*this);
    engine::Runtime::Current().scenes().sceneUnloaded().Add(
        engine::Action<engine::Scene&>(this, &AdsManager::OnSceneUnloaded));
}

void AdsManager::OnDestroy() {
    // A copy that Awake turned away registered nothing and must not undo the registrations of the
    // first instance.
    if (Instance() != this) return;
    *_Instance = nullptr;
    engine::Services::Unregister<IAds>(*this);
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) {
        // Built from the same object and method as in Awake, so that it matches the action added
        // there.
        runtime->scenes().sceneUnloaded().Remove(engine::Action<engine::Scene&>(this, &AdsManager::OnSceneUnloaded));
    }
}

void AdsManager::Start() {
    if (_isAdsActive) _isAdsActive->SetFalse();
    // `Active` has to be computed before InitializeAds reads it. GoLive waits only after both,
    // which gives the providers that time to start.
    CheckForAvailableAdProviders();
    InitializeAds();
    StartRoutine(GoLive());
}

void AdsManager::CheckForAvailableAdProviders() {
    const int edition = static_cast<int>(PlatformManager::CurrentTargetPlatform());
    for (AdsProvidersInformation& record : _adsProviders) {
        const std::string_view name = AgencyName(record.Agency);
        // Every bit of the edition must be among the flags: Platforms 3 with edition 2 gives 3 & 2
        // = 2, served; Platforms 1 gives 1 & 2 = 0, not served.
        const bool served = (static_cast<int>(record.Platforms) & edition) == edition;
        // The chain stops at the first false, so CanServe, which logs its reasons, is asked only
        // of a served record with a component. `Active` thus implies a provider, and other methods
        // dereference `AdProvider` on that ground alone.
        record.Active = served && record.AdProvider && record.AdProvider->CanServe();
        if (!served) {
            engine::Log::Info("Ads manager: {} does not serve this edition", name);
        } else if (!record.AdProvider) {
            engine::Log::Warning("Ads manager: {} has no provider component", name);
        } else {
            engine::Log::Info("Ads manager: {} is {}", name, record.Active ? "active" : "inactive");
        }
    }
}

void AdsManager::InitializeAds() {
    for (AdsProvidersInformation& record : _adsProviders) {
        if (record.Active) record.AdProvider->Initialize(*this);
    }
}

engine::Routine AdsManager::GoLive() {
    co_await engine::WaitRealtime(_liveDelay);
    // The remote priorities come first, so the first banner is chosen by them too.
    LoadAdProvidersPriority();
    // Must be set before ShowBanner, which gives up while ads are not live.
    _live = true;
    if (_isAdsActive) _isAdsActive->SetTrue();
    LoadAds();
    ShowBanner(0);
    StartRoutine(KeepUnitsLoading());
}

engine::Routine AdsManager::KeepUnitsLoading() {
    for (;;) {
        // The wait comes first because GoLive has just called LoadAds.
        co_await engine::WaitRealtime(_reloadIdleUnitsDelay);
        for (const AdsProvidersInformation& record : _adsProviders) {
            if (record.Active) record.AdProvider->ReloadIdleUnits();
        }
    }
}

void AdsManager::LoadAds() {
    for (std::size_t i = 0; i < _adsProviders.size(); ++i) {
        if (!_adsProviders[i].Active) continue;
        AdsProviders& provider = *_adsProviders[i].AdProvider;
        for (const AdsType type : {AdsType::rewarded, AdsType::interstetial}) {
            // The handlers are bound to the index, not the record, so a later result can be
            // compared with the provider of the request in flight.
            provider.LoadAllAds(type, ResultHandler(i, type, Result::Completed), ResultHandler(i, type, Result::Failed),
                                ResultHandler(i, type, Result::Cancelled), LoadedHandler(i, type));
        }
    }
}

// Covers inactive records too. A remote "2" sets the priority to 2; a missing or unreadable value
// leaves the one from data.
void AdsManager::LoadAdProvidersPriority() {
    for (AdsProvidersInformation& record : _adsProviders) {
        const std::string_view name = AgencyName(record.Agency);
        const std::optional<std::string> value = Network::GetRemoteConfig(name);
        engine::Log::Info("{} Priority is : {}", name, value.value_or(""));
        if (!value) continue;
        if (const std::optional<int> priority = ParseInteger(*value)) {
            record.Priority = *priority;
        } else {
            engine::Log::Warning("Ads manager: the remote priority of {} is not an integer; it stays {}", name,
                                 record.Priority);
        }
    }
}

engine::Action<> AdsManager::ResultHandler(std::size_t provider, AdsType type, Result result) {
    // Gives each combination its own number as long as the type's value is below 3: provider 1,
    // type value 2 and Failed (1) give (1 * 3 + 2) * 3 + 1 = 16. A lambda cannot be compared, so
    // this tag together with `this` identifies the action.
    const auto tag = (provider * 3 + static_cast<std::size_t>(type)) * 3 + static_cast<std::size_t>(result);
    return engine::Action<>::Keyed(this, tag, [this, provider, type, result] { OnResult(provider, type, result); });
}

engine::Action<int> AdsManager::LoadedHandler(std::size_t provider, AdsType type) {
    const auto tag = provider * 3 + static_cast<std::size_t>(type);
    return engine::Action<int>::Keyed(this, tag, [this, provider, type](int unit) {
        SendAdEvent(services::AdAction::Loaded, type, provider, unit);
    });
}

// A yes is no promise: StartRequest chooses afresh, and still refuses while another ad is showing.
bool AdsManager::IsThereAnyVideo(AdsType type) {
    if (!_live) return false;
    return std::any_of(_adsProviders.begin(), _adsProviders.end(), [type](const AdsProvidersInformation& record) {
        return record.Active && record.AdProvider->AdIsAvailable(type, -1);
    });
}

// Sorts indices in a list of its own, because the handlers rely on the order of `_adsProviders`.
// It does not test `_live`; ShowBanner and StartRequest do so before calling.
std::optional<std::size_t> AdsManager::ChooseAdsProvider(AdsType type) {
    std::vector<std::pair<std::size_t, int>> candidates;
    for (std::size_t i = 0; i < _adsProviders.size(); ++i) {
        const AdsProvidersInformation& record = _adsProviders[i];
        if (record.Active && record.AdProvider->AdIsAvailable(type, -1)) candidates.emplace_back(i, record.Priority);
    }
    if (candidates.empty()) return std::nullopt;
    // Equal priorities keep the order of the list.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    // With the defaults, draws 3 to 9 take the candidate and 0 to 2 skip it. For three candidates
    // and even draws the shares are 0.7, 0.3 * 0.7 = 0.21 and 0.3 * 0.3 = 0.09. A single candidate
    // needs no draw.
    for (std::size_t i = 0; i + 1 < candidates.size(); ++i) {
        if (engine::Random::Range(0, _walkRange) >= _walkSkipBelow) return candidates[i].first;
    }
    // The last candidate is not drawn for, so chance alone cannot leave a request without a
    // provider.
    return candidates.back().first;
}

// The first record of the agency decides, whether or not it is active.
AdsProviders* AdsManager::Provider(AdsAgency agency) const {
    for (const AdsProvidersInformation& record : _adsProviders) {
        if (record.Agency == agency) return record.AdProvider.Get();
    }
    return nullptr;
}

// Replaces callbacks not yet used without calling them. The scene pointer serves only for
// comparison in OnSceneUnloaded.
void AdsManager::SetVideoCallbacks(engine::Action<> onCompelete, engine::Action<> onError,
                                   engine::Action<> onPlayCancealed) {
    _cache = {std::move(onCompelete), std::move(onError), std::move(onPlayCancealed), ActiveScene()};
}

void AdsManager::ShowAd(AdsType type, int index) {
    if (type == AdsType::banner) {
        ShowBanner(index);
        return;
    }
    // The exchange empties the cache before the request is judged, so a refused request uses up
    // its callbacks too. The banner branch leaves them for the next video.
    StartRequest(type, index, std::exchange(_cache, {}));
}

// Leaves `_cache` untouched, so callbacks set for another ad survive. Fail and Finish still call
// the empty actions passed here, which relies on an empty Action doing nothing.
void AdsManager::ShowDeactivityAd(engine::Action<>, engine::Action<>) {
    StartRequest(AdsType::interstetial, 0, {});
}

// Takes no request, overlay or timeout, so a banner can be shown while a video is in flight; a
// failure is only logged.
void AdsManager::ShowBanner(int index) {
    if (!_live) {
        engine::Log::Info("Ads manager: no banner before ads are live");
        return;
    }
    const std::optional<std::size_t> chosen = ChooseAdsProvider(AdsType::banner);
    if (!chosen || !_adsProviders[*chosen].AdProvider->ShowAd(AdsType::banner, index)) {
        engine::Log::Info("Ads manager: no provider has a banner");
        return;
    }
    SendAdEvent(services::AdAction::Show, AdsType::banner, *chosen, -1);
}

// Serves requests that never began or were already taken down, so it leaves `_results` and the
// overlay alone.
void AdsManager::Fail(const Callbacks& callbacks, std::string_view why) {
    engine::Log::Info("Ads manager: {}; the request ends in its error", why);
    callbacks.failed();
}

// Every refusal runs the error callback within the caller's own call, so the caller must be ready
// for it before ShowAd returns.
void AdsManager::StartRequest(AdsType type, int index, Callbacks callbacks) {
    if (!_live) return Fail(callbacks, "ads are not live yet");
    if (_request) return Fail(callbacks, "another ad is showing");
    const std::optional<std::size_t> chosen = ChooseAdsProvider(type);
    if (!chosen) return Fail(callbacks, fmt::format("no provider has a {} ad ready", TypeName(type)));
    // Up before the provider is asked: a provider may answer within the call.
    SetOverlay(true);
    // Stored before the provider is asked, so that OnResult finds it if the answer comes within
    // the call. `unit` is the preferred index; the provider may show another.
    _request = Request{++_lastRequestId, type, index, *chosen, std::move(callbacks), {}};
    AdsProviders& provider = *_adsProviders[*chosen].AdProvider;
    if (!provider.ShowAd(type, index)) {
        // The callbacks are moved out before the reset destroys them and run last, with the
        // overlay down and no request in flight, so the error callback may ask for another ad.
        const Callbacks unserved = std::move(_request->callbacks);
        _request.reset();
        SetOverlay(false);
        return Fail(unserved, fmt::format("{} has no {} unit to show", AgencyName(_adsProviders[*chosen].Agency),
                                           TypeName(type)));
    }
    // The interfaces answer in a later frame; a network that answered within the call ended it.
    if (!_request || _request->id != _lastRequestId) return;
    _request->timeout = StartRoutine(Timeout(_request->id));
    if (type == AdsType::rewarded && _onWatchAnAd) _onWatchAnAd->Raise();
    SendAdEvent(services::AdAction::Show, type, *chosen, -1);
}

engine::Routine AdsManager::Timeout(int requestId) {
    co_await engine::WaitRealtime(_showTimeout);
    // The id keeps a wait that outlived its request from failing a later one.
    if (!_request || _request->id != requestId) co_return;
    engine::Log::Warning("Ads manager: the {} ad did not end within {} s; it counts as failed",
                         TypeName(_request->type), _showTimeout);
    Finish(Result::Failed);
}

// Accepts a result only when both provider and type match the request in flight. Others count as
// orphaned, not under their own kind, and run no callback; an answer that comes after Timeout
// ended the show, with no new one begun, is such a case.
void AdsManager::OnResult(std::size_t provider, AdsType type, Result result) {
    const auto name = kResultNames[static_cast<std::size_t>(result)];
    const std::string_view agency = AgencyName(_adsProviders[provider].Agency);
    if (!_request) {
        engine::Log::Info("Ads manager: {} {} ({}) came with no request in flight; ignored", agency, TypeName(type),
                          name);
        ++_results[kOrphaned];
        return;
    }
    if (_request->provider != provider || _request->type != type) {
        engine::Log::Info("Ads manager: {} {} ({}) is not the show in flight; ignored", agency, TypeName(type), name);
        ++_results[kOrphaned];
        return;
    }
    Finish(result);
}

// The request is taken before its callback runs, so the callback may ask for the next ad.
void AdsManager::Finish(Result result) {
    // `_request` must hold a value here; OnResult and Timeout both check that first.
    const Request request = std::move(*_request);
    _request.reset();
    // When the provider answered within ShowAd, no timeout had been started and this handle is
    // still the default one.
    engine::Routines::Stop(request.timeout);
    SetOverlay(false);
    ++_results[static_cast<std::size_t>(result)];
    // Only rewarded shows report their end, with a cancel sent as Undefined. This goes before the
    // callback, which may show another ad, since -1 names the unit shown last.
    if (request.type == AdsType::rewarded) {
        constexpr std::array<services::AdAction, 3> kActions = {
            services::AdAction::RewardReceived, services::AdAction::FailedShow, services::AdAction::Undefined};
        SendAdEvent(kActions[static_cast<std::size_t>(result)], request.type, request.provider, -1);
    }
    switch (result) {
        case Result::Completed: request.callbacks.completed(); break;
        case Result::Failed: request.callbacks.failed(); break;
        case Result::Cancelled: request.callbacks.cancelled(); break;
    }
}

void AdsManager::SendAdEvent(services::AdAction action, AdsType type, std::size_t provider, int unit) const {
    const AdsProvidersInformation& record = _adsProviders[provider];
    const auto analytics = engine::Services::Get<services::IAnalytics>();
    if (!analytics || !record.AdProvider) return;
    analytics->AdEvent(action, AnalyticsType(type), AgencyName(record.Agency),
                       record.AdProvider->GetAdUnitId(type, unit));
}

void AdsManager::SetOverlay(bool open) {
    // Recorded even without a popup service, so the dump tells what the manager asked for.
    _overlayUp = open;
    if (auto popups = engine::Services::Get<IGeneralPopups>()) popups->OpenLoading(open);
}

void AdsManager::OnSceneUnloaded(engine::Scene& scene) {
    // The cache and the request are tested apart because their callbacks may come from different
    // scenes. The request itself stays: its show still ends, lowers the overlay and is counted.
    if (_cache.scene == &scene) _cache = {};
    if (_request && _request->callbacks.scene == &scene) _request->callbacks = {};
}

nlohmann::ordered_json AdsManager::Dump() const {
    nlohmann::ordered_json providers = nlohmann::ordered_json::array();
    for (const AdsProvidersInformation& record : _adsProviders) {
        nlohmann::ordered_json ready = nlohmann::ordered_json::object();
        for (const AdsType type : {AdsType::banner, AdsType::interstetial, AdsType::rewarded}) {
            // A record without a component gets an empty list for each type, so the dump keeps its
            // shape.
            ready[std::string(TypeName(type))] =
                record.AdProvider ? record.AdProvider->ReadyUnits(type) : std::vector<int>();
        }
        providers.push_back({{"agency", AgencyName(record.Agency)},
                             {"active", record.Active},
                             {"priority", record.Priority},
                             {"ready", std::move(ready)}});
    }
    nlohmann::ordered_json request;
    if (_request) {
        request = {{"type", TypeName(_request->type)},
                   {"unit", _request->unit},
                   {"provider", AgencyName(_adsProviders[_request->provider].Agency)},
                   {"callbacks",
                    {{"completed", _request->callbacks.completed.IsCallable()},
                     {"failed", _request->callbacks.failed.IsCallable()},
                     {"cancelled", _request->callbacks.cancelled.IsCallable()}}}};
    }
    nlohmann::ordered_json results = nlohmann::ordered_json::object();
    // Runs over the names, so they and `_results` must keep the same length.
    for (std::size_t i = 0; i < kResultNames.size(); ++i) results[std::string(kResultNames[i])] = _results[i];
    return {{"live", _live},
            {"providers", std::move(providers)},
            {"request", std::move(request)},
            {"results", std::move(results)},
            {"overlay", _overlayUp}};
}

}  // namespace game

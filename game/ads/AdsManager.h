#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/StaticRegistry.h"
#include "game/ads/AdsAgency.h"
#include "game/ads/AdsPlatform.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/services/IAds.h"
#include "services/analytics/IAnalytics.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class AdsProviders;

// The one way the game shows ads. It switches on the providers that serve the running
// edition, loads their ads once ads are live, picks a provider for each request by
// availability, priority and chance, and hands the serving provider's result to the
// feature that asked. One instance lives for the whole process; a later copy destroys its
// own object.
//
// A request binds the callbacks set last (the cache is then empty) and holds the loading
// overlay up until it ends. It ends exactly once: with the serving provider's result, with
// its error at once when it cannot be served, or with its error when the show does not end
// within `_showTimeout`. Its callbacks are dropped when it ends and when the scene that was
// active when they were set unloads. One rewarded or interstitial request runs at a time.
class AdsManager final : public engine::ComponentOf<AdsManager>, public IAds {
public:
    struct AdsProvidersInformation {
        // Recomputed at start: the provider serves the running edition and can work.
        bool Active = false;
        AdsPlatform Platforms = AdsPlatform::GooglePlay;
        AdsAgency Agency = AdsAgency::Admob;
        engine::Ref<AdsProviders> AdProvider;
        // Lower is preferred; replaced by the remote value named after the agency.
        int Priority = 0;
    };
    enum class Result { Completed, Failed, Cancelled };

    std::vector<AdsProvidersInformation> _adsProviders;
    engine::Ref<BoolVariable> _isAdsActive;
    // Raised when a rewarded video is shown.
    engine::Ref<GameEvent> _onWatchAnAd;
    // Real seconds from start until ads are live.
    float _liveDelay = 5.0f;
    // Real seconds a show may take before it counts as failed.
    float _showTimeout = 120.0f;
    // Real seconds before a provider asks again for an ad that failed to load.
    float _retryDelay = 5.0f;
    // Real seconds between the rounds, while live, that load again every unit neither loaded
    // nor waiting for a load: a network whose units spent their retries in an outage serves
    // again once it is back.
    float _reloadIdleUnitsDelay = 60.0f;
    // The provider walk: each candidate but the last is skipped when a draw from
    // 0.._walkRange-1 falls below _walkSkipBelow.
    int _walkRange = 10;
    int _walkSkipBelow = 3;

    static AdsManager* Instance() { return _Instance->Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsThereAnyVideo(AdsType type) override;
    void SetVideoCallbacks(engine::Action<> onCompelete, engine::Action<> onError,
                           engine::Action<> onPlayCancealed) override;
    void ShowAd(AdsType type, int index) override;
    // An interstitial preferring unit 0; the callbacks are not used.
    void ShowDeactivityAd(engine::Action<> onCompelete, engine::Action<> onCanceled) override;

    bool IsLive() const { return _live; }
    float RetryDelay() const { return _retryDelay; }
    // The index of the record to serve `type`, or none when no active provider has it ready.
    std::optional<std::size_t> ChooseAdsProvider(AdsType type);
    // The configured provider of that agency, or null.
    AdsProviders* Provider(AdsAgency agency) const;

    // live, providers, request, results, overlay.
    nlohmann::ordered_json Dump() const;

private:
    struct Callbacks {
        engine::Action<> completed;
        engine::Action<> failed;
        engine::Action<> cancelled;
        // The scene active when they were set: its unload drops them.
        const engine::Scene* scene = nullptr;
    };
    struct Request {
        int id = 0;
        AdsType type = AdsType::rewarded;
        int unit = 0;
        std::size_t provider = 0;
        Callbacks callbacks;
        engine::RoutineHandle timeout;
    };
    // Results that reached no request, counted beside the three kinds.
    static constexpr std::size_t kOrphaned = 3;

    void CheckForAvailableAdProviders();
    void InitializeAds();
    engine::Routine GoLive();
    void LoadAds();
    engine::Routine KeepUnitsLoading();
    void LoadAdProvidersPriority();
    void ShowBanner(int index);
    void StartRequest(AdsType type, int index, Callbacks callbacks);
    engine::Routine Timeout(int requestId);
    // A provider's unit reported the end of a show of `type`.
    void OnResult(std::size_t provider, AdsType type, Result result);
    void Finish(Result result);
    void SendAdEvent(services::AdAction action, AdsType type, std::size_t provider, int unit) const;
    void SetOverlay(bool open);
    void OnSceneUnloaded(engine::Scene& scene);
    engine::Action<> ResultHandler(std::size_t provider, AdsType type, Result result);
    engine::Action<int> LoadedHandler(std::size_t provider, AdsType type);
    static void Fail(const Callbacks& callbacks, std::string_view why);

    static engine::RegisteredStatic<engine::Ref<AdsManager>> _Instance;
    bool _live = false;
    Callbacks _cache;
    std::optional<Request> _request;
    int _lastRequestId = 0;
    bool _overlayUp = false;
    std::array<int, 4> _results{};
};

}  // namespace game

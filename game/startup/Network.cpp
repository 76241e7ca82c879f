/*
 * Supplies the current time as the last time obtained plus the real time elapsed since then, and
 * passes sign-in and remote configuration requests on to their services. A load runs from
 * LoadTimeFromServer through LoadTime and Get to a reply handler, which either sets the clock and
 * reports completion or opens a dialogue whose confirm button starts the load over. The clock
 * state is static, while the pending callbacks and the request number live on the instance that
 * Awake claims.
 */
#include "game/startup/Network.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"
#include "game/services/IGeneralPopups.h"
#include "game/startup/PlayerAccountManager.h"
#include "game/startup/StartupDialogue.h"
#include "game/startup/WorldClockReply.h"
#include "services/analytics/IAnalytics.h"
#include "services/gameservices/IGameServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace game {

engine::RegisteredStatic<engine::Ref<Network>> Network::_Instance;
engine::RegisteredStatic<std::optional<std::string>> Network::_addressForRun;
// Holds a default DateTime until the first SetClock, so a time read before a load has completed is
// not a real date.
engine::RegisteredStatic<DateTime> Network::_applicationStartTimeGlobal;
engine::RegisteredStatic<double> Network::_replyRealtime{0.0};
engine::RegisteredStatic<Network::ClockSource> Network::_source{ClockSource::None};
engine::RegisteredStatic<bool> Network::_playServiceLoggined{false};
// Kept apart from the reply time, so a fresh reply leaves earlier MoveClock shifts in force.
engine::RegisteredStatic<std::int64_t> Network::_clockOffsetSeconds{0};

void Network::Awake() {
    // A duplicate leaves before it registers the service or touches the shared state.
    if (Instance()) {
        engine::Destroy(gameObject());
        return;
    }
    *_Instance = engine::Ref<Network>(*this);
    engine::DontDestroyOnLoad(gameObject());
    // Applied before Start, whose first request already uses the address.
    if (*_addressForRun) _worldClockApiAddress = **_addressForRun;
    engine::Services::Register<INetworkClock>(*this);
}

void Network::Start() {
    if (Instance() != this) return;
    LoadTimeFromServer();
}

void Network::OnDestroy() {
    // A duplicate being destroyed must not unregister the service or clear the pointer to the live
    // instance.
    if (Instance() != this) return;
    engine::Services::Unregister<INetworkClock>(*this);
    *_Instance = nullptr;
}

void Network::ForceLoad() {
    if (_requesting) return;
    LoadTimeFromServer();
}

DateTime Network::CurrentTime() {
    // With a reply at real time 12.5, a reading at 20.0 and an offset of 3600, the result is the
    // reply time plus 3607.5 seconds. The floor at zero keeps the result from falling before the
    // reply.
    const double since = std::max(0.0, engine::Time::RealtimeSinceStartup() - *_replyRealtime);
    const auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(since));
    return DateTime{_applicationStartTimeGlobal->value + elapsed + std::chrono::seconds(*_clockOffsetSeconds)};
}

void Network::MoveClock(std::int64_t seconds) {
    // The inner clamp bounds the argument before the addition, so even an extreme value cannot
    // overflow the sum; the outer one bounds the total. With the offset 10 seconds below the
    // limit, a move of 60 adds 10, and the log reports that 10.
    const std::int64_t moved = std::clamp(*_clockOffsetSeconds + std::clamp(seconds, -kMaxClockOffsetSeconds,
                                                                            kMaxClockOffsetSeconds),
                                          -kMaxClockOffsetSeconds, kMaxClockOffsetSeconds);
    engine::Log::Info("Network: the clock moves by {} s ({} s in all)", moved - *_clockOffsetSeconds, moved);
    *_clockOffsetSeconds = moved;
}

void Network::LoadTimeFromServer() {
    engine::Log::Info("loading time");
    // The callbacks are bound to this object, but LoadTime stores them on, and sends the request
    // from, Instance().
    LoadTime(engine::Action<>(static_cast<LoadingComponent*>(this), &LoadingComponent::OnLoadedInvoke),
             engine::Action<>(this, &Network::ShowRetryDialogue));
}

void Network::LoadTime(engine::Action<> OnCompelete, engine::Action<> OnError) {
    Network* network = Instance();
    if (!network) {
        engine::Log::Error("Network: no network component to load the time");
        OnError();
        return;
    }
    network->_loadTimeOnCompelete = std::move(OnCompelete);
    network->_loadTimeOnError = std::move(OnError);
    // No request is made here: the completion callback runs before LoadTime returns, so callers
    // must be ready for it at once.
    if (network->_worldClockApiAddress.empty()) {
        network->SetClock(DateTime{std::chrono::system_clock::now()}, ClockSource::Device);
        network->_loadTimeOnCompelete();
        return;
    }
    const std::uint64_t request = ++network->_request;
    network->_requesting = true;
    // Wraps either reply handler in the same check, so success and failure both end the wait and
    // both are dropped when a newer request has replaced theirs.
    auto replied = [network, request](auto handler) {
        return [network, request, handler](const std::string& text) {
            if (request != network->_request) return;  // an older request's late reply
            // Cleared before the handler runs, so that a ForceLoad made from a callback, or while
            // the retry dialogue is open, is not turned away.
            network->_requesting = false;
            (network->*handler)(text);
        };
    };
    Get(network->_worldClockApiAddress,
        engine::Action<const std::string&>::Keyed(network, request, replied(&Network::OnTimeLoadFromServer)),
        engine::Action<const std::string&>::Keyed(network, request, replied(&Network::OnTimeLoadError)),
        network->_requestTimeoutSeconds);
}

void Network::Get(std::string_view Url, engine::Action<const std::string&> OnCompelete,
                  engine::Action<const std::string&> OnError, float timeoutSeconds) {
    // The lambda holds copies of both actions because the response may arrive after Get has
    // returned.
    engine::Http::Get(
        Url,
        engine::Action<const engine::HttpResponse&>::Of([OnCompelete, OnError](const engine::HttpResponse& response) {
            if (!response.ok) {
                engine::Log::Warning("Network: {}", response.error);
                OnError(response.error);
                return;
            }
            engine::Log::Info("Network: {}", response.body);
            OnCompelete(response.body);
        }),
        timeoutSeconds);
}

void Network::OnTimeLoadFromServer(const std::string& data) {
    std::string error;
    const std::optional<DateTime> time = ParseWorldClockReply(data, error);
    // An unreadable reply takes the same path as a failed request: the clock keeps its previous
    // state and the error callback runs.
    if (!time) {
        engine::Log::Warning("Network: the world clock's reply cannot be read ({}); asking again", error);
        _loadTimeOnError();
        return;
    }
    // The clock must be set before completion is reported, since whoever is told may read the time
    // straight away.
    SetClock(*time, ClockSource::Server);
    engine::Log::Info("current time : {}", time->ToText());
    _loadTimeOnCompelete();
}

void Network::OnTimeLoadError(const std::string& error) {
    (void)error;  // Get has logged it
    _loadTimeOnError();
}

// Each reply restarts the count from its own moment, so a later reply never adds the running
// time a second time.
void Network::SetClock(const DateTime& time, ClockSource source) {
    // Tests the previous source, so repeated loads from the device clock warn once; this must come
    // before the new source is stored.
    if (source == ClockSource::Device && *_source != ClockSource::Device) {
        // A warning, so that the one line shows where only warnings are printed (the executable's
        // standard error): the dates of every timed feature come from this machine's clock.
        engine::Log::Warning("Network: no world-clock address; the device clock stands in for the world-time service");
    }
    *_applicationStartTimeGlobal = time;
    *_replyRealtime = engine::Time::RealtimeSinceStartup();
    *_source = source;
}

void Network::ShowRetryDialogue() {
    DialoguePopup dialogue =
        StartupDialogue("dialog_popup_connection_error_title", "dialog_popup_network_error_message", "try_again_button");
    dialogue.onConfirmBtnAction = engine::Action<>(this, &Network::TimeOnError);
    // Without a popup service nothing is shown and no retry is scheduled; a later ForceLoad can
    // still start one.
    if (auto popups = engine::Services::Get<IGeneralPopups>()) popups->OpenDialoguePopup(dialogue);
}

void Network::TimeOnError() {
    engine::Log::Info("time on error");
    LoadTimeFromServer();
}

// Needs an empty Action to be harmless when called, because the other overload runs its callbacks
// unchecked.
void Network::PlayServicesLogin() { PlayServicesLogin({}, {}); }

void Network::PlayServicesLogin(engine::Action<> onSuccess, engine::Action<> onFailed) {
    *_playServiceLoggined = false;
    auto services = engine::Services::Get<services::IGameServices>();
    if (!services) {
        onFailed();
        engine::Log::Info("GooglePlayServices Failed to login");
        return;
    }
    // The outcome arrives through this callback, so PlayServiceLoggined stays false until a
    // success is reported.
    services->Authenticate(engine::Action<bool>::Of([onSuccess, onFailed](bool success) {
        if (!success) {
            onFailed();
            engine::Log::Info("GooglePlayServices Failed to login");
            return;
        }
        // The account status and the flag are both set before onSuccess, which can therefore rely
        // on them.
        PlayerAccountManager::SetPlayerAccountLoginStatus(AccountStatus::Google);
        *_playServiceLoggined = true;
        onSuccess();
        engine::Log::Info("GooglePlayServices Logged Successfully");
    }));
}

std::optional<std::string> Network::GetRemoteConfig(std::string_view key) {
    auto analytics = engine::Services::Find<services::IAnalytics>();
    // An unready configuration gives the same empty result as a missing service, so a caller that
    // needs the value has to ask again later.
    if (!analytics || !analytics->IsRemoteConfigsReady()) return std::nullopt;
    return analytics->GetRemoteConfigsValue(key);
}

}  // namespace game

#pragma once

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/DateTime.h"
#include "game/services/INetworkClock.h"
#include "game/startup/LoadingComponent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The network clock ("now" for every dated rule), the game-services sign-in and the remote
// configuration. The clock asks the world-clock service once at start: from then on the time
// is the last reply plus the real time since that reply (a real-time clock that ignores the
// gameplay pause and the time scale). With no service address the device clock stands in,
// said once in the log, and the clock loads at once.
//
// One instance lives for the whole process (it survives scene loads); a later copy destroys
// its own object. The instance is the INetworkClock service and one of the loading scene's
// loadable components.
class Network final : public engine::ComponentOf<Network, LoadingComponent>, public INetworkClock {
public:
    // Where the clock comes from, for the state dump.
    enum class ClockSource { None, Server, Device };

    // The world-clock service (a JSON reply with "currentDateTime"); empty: the device clock.
    std::string _worldClockApiAddress;
    float _requestTimeoutSeconds = 10.0f;

    static Network* Instance() { return _Instance->Get(); }
    // For one run (the command line's --clock-url): replaces the scene's address.
    static void SetWorldClockAddressForRun(std::string address) { *_addressForRun = std::move(address); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Loads the time again, unless a request is already on its way.
    void ForceLoad() override;
    DateTime CurrentTime() override;
    LoadingComponent* Serving() override { return Instance(); }

    // Asks for the time; on success the component reports loaded, on failure the retry
    // dialogue asks the player to try again.
    void LoadTimeFromServer();
    // Requests the world clock; `OnCompelete` or `OnError` runs when its reply is read.
    static void LoadTime(engine::Action<> OnCompelete, engine::Action<> OnError);
    // A GET of `Url`: the body to `OnCompelete`, or the reason to `OnError`; each logged.
    static void Get(std::string_view Url, engine::Action<const std::string&> OnCompelete,
                    engine::Action<const std::string&> OnError, float timeoutSeconds = 10.0f);

    // The game-services sign-in of this run: reset at each attempt, set once one works (which
    // also stores the Google account status).
    static bool PlayServiceLoggined() { return *_playServiceLoggined; }
    static void PlayServicesLogin();
    static void PlayServicesLogin(engine::Action<> onSuccess, engine::Action<> onFailed);

    // A remote configuration value; none while the configuration is not ready, for a key it
    // does not hold, or without an analytics service.
    static std::optional<std::string> GetRemoteConfig(std::string_view key);

    // The clock moved by whole seconds for the rest of the run, without running frames (the
    // script's clock command: the time away of a test). The run's moves add up, within
    // kMaxClockOffsetSeconds either way.
    static constexpr std::int64_t kMaxClockOffsetSeconds = 100LL * 366 * 24 * 60 * 60;
    static void MoveClock(std::int64_t seconds);
    static std::int64_t ClockOffsetSeconds() { return *_clockOffsetSeconds; }

    // For the state dump and tests.
    static ClockSource Source() { return *_source; }
    static const DateTime& ApplicationStartTimeGlobal() { return *_applicationStartTimeGlobal; }
    const std::string& Address() const { return _worldClockApiAddress; }

private:
    static engine::RegisteredStatic<engine::Ref<Network>> _Instance;
    static engine::RegisteredStatic<std::optional<std::string>> _addressForRun;
    // The time of the last reply and the real time (seconds since start-up) it came at.
    static engine::RegisteredStatic<DateTime> _applicationStartTimeGlobal;
    static engine::RegisteredStatic<double> _replyRealtime;
    static engine::RegisteredStatic<ClockSource> _source;
    static engine::RegisteredStatic<bool> _playServiceLoggined;
    static engine::RegisteredStatic<std::int64_t> _clockOffsetSeconds;

    void OnTimeLoadFromServer(const std::string& data);
    void OnTimeLoadError(const std::string& error);
    void SetClock(const DateTime& time, ClockSource source);
    void ShowRetryDialogue();
    void TimeOnError();

    engine::Action<> _loadTimeOnCompelete;
    engine::Action<> _loadTimeOnError;
    // Only the reply to the latest request counts; one request is on its way at a time.
    std::uint64_t _request = 0;
    bool _requesting = false;
};

}  // namespace game

#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Services.h"
#include "game/foundation/AdsType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class AdsManager;

// One ad network behind the ads manager: it starts the network's library, loads its units,
// shows one on request and turns the network's notifications into the callbacks recorded
// on each unit. A callback that is given replaces the one recorded on the unit; a missing
// one leaves it.
class AdsProviders : public engine::Component {
public:
    using Callback = engine::Action<>;
    using LoadedCallback = engine::Action<int>;

    virtual void Initialize(AdsManager& adsManager) = 0;
    // Loads unit `index` of `type`; OnLoaded receives the loaded unit's index.
    virtual void LoadAd(AdsType type, Callback OnCompelete, Callback OnError, Callback OnCanceled,
                        LoadedCallback OnLoaded, int index) = 0;
    virtual void LoadAd(AdsType type, int index) { LoadAd(type, {}, {}, {}, {}, index); }
    virtual void LoadAllAds(AdsType type, Callback OnCompelete, Callback OnError, Callback OnCanceled,
                            LoadedCallback OnLoaded) = 0;
    virtual void LoadAllAds(AdsType type, LoadedCallback OnLoaded) { LoadAllAds(type, {}, {}, {}, OnLoaded); }
    // Shows a unit of `type`, preferring unit `index`. False when no unit can be shown (none
    // is ready): then nothing was asked of the network and no callback will come.
    virtual bool ShowAd(AdsType type, int index) = 0;
    // Whether unit `index` of `type` is ready; -1 asks whether any unit is.
    virtual bool AdIsAvailable(AdsType type, int index) = 0;
    // The unit's id at the network; -1 names the unit shown last.
    virtual std::string GetAdUnitId(AdsType type, int index) const = 0;

    // Whether the provider can work in this build: its network's client is installed and
    // its settings are there. Says in the log why not.
    virtual bool CanServe() = 0;
    // The indices of the units of `type` that are ready, quietly (for the dump).
    virtual std::vector<int> ReadyUnits(AdsType type) const = 0;
    // How many units of `type` the provider has; unit indices run from 0 below it.
    virtual int UnitCount(AdsType type) const = 0;
    // The rewarded and interstitial units that are neither loaded nor waiting for a load
    // (their quick retries spent, or never asked for), by index.
    virtual std::vector<int> IdleUnits(AdsType type) const = 0;
    // Loads every idle rewarded and interstitial unit again, by an explicit load: a unit
    // whose retries ran out during an outage is not left empty for the rest of the run.
    void ReloadIdleUnits();

protected:
    // The preferred unit when it exists and is loaded, else the first loaded one; none when
    // no unit is loaded.
    template <class Unit>
    static std::optional<int> ChooseLoadedUnit(const std::vector<Unit>& units, int preferred) {
        if (preferred >= 0 && preferred < static_cast<int>(units.size()) && units[preferred].IsLoaded) return preferred;
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (units[i].IsLoaded) return static_cast<int>(i);
        }
        return std::nullopt;
    }
    template <class Unit>
    static std::vector<int> LoadedUnits(const std::vector<Unit>& units) {
        return UnitsWhere(units, [](const Unit& unit) { return unit.IsLoaded; });
    }
    template <class Unit>
    static std::vector<int> UnitsNeitherLoadedNorAwaited(const std::vector<Unit>& units) {
        return UnitsWhere(units, [](const Unit& unit) { return !unit.IsLoaded && !unit.AwaitingLoad; });
    }
    // The network's client service, or none, said in the log for the provider of `network`.
    template <class Client>
    static engine::Ref<Client> FindClient(std::string_view network) {
        engine::Ref<Client> client = engine::Services::Find<Client>();
        if (!client)
            engine::Log::Warning("{}: no {} client is installed; the provider stays inactive", network, network);
        return client;
    }
    // The application key kept under `setting`, or empty, said in the log by the setting's
    // name (never the key).
    static std::string ReadKey(std::string_view network, std::string_view setting);

    template <class Unit>
    static Unit* UnitAt(std::vector<Unit>& units, int index) {
        return index >= 0 && index < static_cast<int>(units.size()) ? &units[static_cast<std::size_t>(index)] : nullptr;
    }

    // One more reload of a unit that failed, while its attempts are under the limit.
    static bool AllowedToReload(int& reloadAttempts, int reloadAttemptsLimit) {
        if (reloadAttempts >= reloadAttemptsLimit) return false;
        ++reloadAttempts;
        return true;
    }

private:
    template <class Unit, class Predicate>
    static std::vector<int> UnitsWhere(const std::vector<Unit>& units, Predicate predicate) {
        std::vector<int> found;
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (predicate(units[i])) found.push_back(static_cast<int>(i));
        }
        return found;
    }
};

}  // namespace game

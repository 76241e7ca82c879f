/*
 * Supplies the current time from the device clock, read afresh on each call.
 */
#include "game/standins/NetworkClockStandIn.h"

#include "engine/core/Services.h"
#include "engine/core/Log.h"

#include <chrono>

namespace game {

void NetworkClockStandIn::Awake() { engine::Services::Register<INetworkClock>(*this); }

void NetworkClockStandIn::OnDestroy() { engine::Services::Unregister<INetworkClock>(*this); }

DateTime NetworkClockStandIn::CurrentTime() {
    // The flag belongs to the component, so a newly created one writes the line again.
    if (!_announced) {
        engine::Log::Info("Network clock stand-in: the device clock stands in for the world-time service");
        _announced = true;
    }
    return DateTime{std::chrono::system_clock::now()};
}

}  // namespace game

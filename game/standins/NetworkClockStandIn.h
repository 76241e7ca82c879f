#pragma once

#include "engine/core/Component.h"
#include "game/services/INetworkClock.h"

namespace game {

// Until the world-time service is reached: the device's clock stands in (said once in the log).
class NetworkClockStandIn final : public engine::ComponentOf<NetworkClockStandIn>, public INetworkClock {
public:
    // The NetworkClock service while it lives.
    void Awake() override;
    void OnDestroy() override;

    DateTime CurrentTime() override;

private:
    bool _announced = false;
};

}  // namespace game

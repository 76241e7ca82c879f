#pragma once

#include "game/table/INetworkClock.h"

namespace game {

// Until the world-time service is reached: the device's clock stands in (said once in the log).
class NetworkClockStandIn final : public INetworkClock {
public:
    DateTime CurrentTime() override;

private:
    bool _announced = false;
};

}  // namespace game

#pragma once

#include "game/foundation/DateTime.h"

namespace game {

// "Now" for every rule that depends on dates: the world-time service's clock.
class INetworkClock {
public:
    virtual ~INetworkClock() = default;
    virtual DateTime CurrentTime() = 0;
};

}  // namespace game

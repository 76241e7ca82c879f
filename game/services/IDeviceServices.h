#pragma once

#include "game/services/HapticType.h"

namespace game {

// What the table asks of the device: the connection, the screen and the haptics.
class IDeviceServices {
public:
    virtual ~IDeviceServices() = default;
    // Any kind of internet reachability (carrier or local network).
    virtual bool IsInternetReachable() = 0;
    virtual void SetScreenNeverSleeps() = 0;
    virtual void PlayHaptic(HapticType type) = 0;
};

}  // namespace game

#pragma once

#include "game/table/IDeviceServices.h"

namespace game {

// Until the platform services exist: the desktop counts as connected (so the game plays
// offline), the screen setting is logged, and haptics log their pulse kind.
class DeviceServicesStandIn final : public IDeviceServices {
public:
    bool IsInternetReachable() override { return true; }
    void SetScreenNeverSleeps() override;
    void PlayHaptic(HapticType type) override;
};

}  // namespace game

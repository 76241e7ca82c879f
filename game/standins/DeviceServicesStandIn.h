#pragma once

#include "engine/core/Component.h"
#include "game/services/IDeviceServices.h"

namespace game {

// Until the platform services exist: the desktop counts as connected (so the game plays
// offline), the screen setting is logged, and haptics log their pulse kind.
class DeviceServicesStandIn final : public engine::ComponentOf<DeviceServicesStandIn>, public IDeviceServices {
public:
    // The DeviceServices service while it lives.
    void Awake() override;
    void OnDestroy() override;

    bool IsInternetReachable() override { return true; }
    void SetScreenNeverSleeps() override;
    void PlayHaptic(HapticType type) override;
};

}  // namespace game

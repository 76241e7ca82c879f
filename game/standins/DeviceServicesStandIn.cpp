/*
 * Answers the game's device requests on the desktop by writing them to the log; no screen setting
 * or vibration is touched.
 */
#include "game/standins/DeviceServicesStandIn.h"

#include "engine/core/Services.h"
#include "engine/core/Debugger.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace game {

void DeviceServicesStandIn::Awake() { engine::Services::Register<IDeviceServices>(*this); }

void DeviceServicesStandIn::OnDestroy() { engine::Services::Unregister<IDeviceServices>(*this); }

void DeviceServicesStandIn::SetScreenNeverSleeps() { engine::Log::Info("Device stand-in: the screen never sleeps"); }

void DeviceServicesStandIn::PlayHaptic(HapticType type) {
    // The pulse kind is logged as its enum number, through the debug logger and not the Info log
    // used above.
    engine::Debugger::Log(fmt::format("Device stand-in: haptic pulse {}", static_cast<int>(type)));
}

}  // namespace game

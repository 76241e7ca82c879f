#include "game/table/TableServices.h"

#include "engine/core/Runtime.h"
#include "game/table/standins/AdsStandIn.h"
#include "game/table/standins/DeviceServicesStandIn.h"
#include "game/table/standins/GeneralPopupsStandIn.h"
#include "game/table/standins/MainInterfaceStandIn.h"
#include "game/table/standins/NetworkClockStandIn.h"
#include "game/table/standins/SavedGameStandIn.h"
#include "game/table/standins/SoundEffectsStandIn.h"

namespace game {

TableServices::TableServices()
    : popups_(std::make_unique<GeneralPopupsStandIn>()),
      ads_(std::make_unique<AdsStandIn>()),
      sound_(std::make_unique<SoundEffectsStandIn>()),
      clock_(std::make_unique<NetworkClockStandIn>()),
      savedGame_(std::make_unique<SavedGameStandIn>()),
      mainInterface_(std::make_unique<MainInterfaceStandIn>()),
      device_(std::make_unique<DeviceServicesStandIn>()) {}

TableServices::~TableServices() = default;

TableServices& TableServices::Current() {
    engine::Runtime& runtime = engine::Runtime::Current();
    // Looking first keeps whatever the setters have installed; only a runtime without the module
    // gets a new set, and that runtime then owns it.
    if (TableServices* services = runtime.FindModule<TableServices>()) return *services;
    return runtime.AddModule(std::make_unique<TableServices>());
}

}  // namespace game

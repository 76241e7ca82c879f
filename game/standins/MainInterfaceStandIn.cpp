/*
 * Registers one object under two interfaces, so panels joining through the hub change what the
 * main-page question answers.
 */
#include "game/standins/MainInterfaceStandIn.h"

#include "engine/core/Services.h"

namespace game {

void MainInterfaceStandIn::Awake() {
    engine::Services::Register<IMainInterface>(*this);
    engine::Services::Register<IPanelHub>(*this);
}

void MainInterfaceStandIn::OnDestroy() {
    engine::Services::Unregister<IMainInterface>(*this);
    engine::Services::Unregister<IPanelHub>(*this);
}

}  // namespace game

#include "game/table/standins/MainInterfaceStandIn.h"

#include "game/foundation/OpenPanelStack.h"
#include "game/foundation/UiComponentObservable.h"

namespace game {

bool MainInterfaceStandIn::IsPlayerOnMainPage() {
    auto* stack = dynamic_cast<OpenPanelStack*>(&UiComponentObservable::PanelHub());
    return !stack || stack->Top() == nullptr;
}

}  // namespace game

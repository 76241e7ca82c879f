/*
 * Reports a panel's enabling and disabling to the hub, if one is registered, and carries out its
 * close.
 */
#include "game/foundation/UiComponentObservable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"

namespace game {

void UiComponentObservable::OnEnable() {
    if (auto hub = engine::Services::Get<IPanelHub>()) hub->UiComponentEnabled(*this);
}

void UiComponentObservable::OnDisable() {
    if (auto hub = engine::Services::Get<IPanelHub>()) hub->UiComponentDisabled(*this);
}

void UiComponentObservable::ObjectOnClose() {
    // A live action replaces the deactivation below, so the panel stays active unless the action
    // hides it.
    if (HasLiveTarget(CustomeOnClosedAction)) {
        Invoke(CustomeOnClosedAction);
        return;
    }
    gameObject().SetActive(false);
}

}  // namespace game

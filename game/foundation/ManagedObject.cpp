/*
 * Invokes the configured responses on load and unload; the virtual hook runs first, so an override
 * finishes before the enable or disable response.
 */
#include "game/foundation/ManagedObject.h"

namespace game {

void ManagedObject::OnLoad() {
    OnAppStart();
    Invoke(_onEnableEvent);
}

void ManagedObject::OnUnload() {
    OnAppEnd();
    Invoke(_onDisableEvent);
}

void ManagedObject::OnAppStart() { Invoke(_onBeginEvent); }

void ManagedObject::OnAppEnd() { Invoke(_onEndEvent); }

}  // namespace game

/*
 * Keeps the component on its pool channel's listener list between enable and disable.
 */
#include "game/foundation/PoolEventListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void PoolEventListener::OnEnable() {
    if (!Event) {
        engine::Log::Warning("PoolEventListener on '{}' has no channel", gameObject().name());
        return;
    }
    Event->RegisterListener(*this);
}

void PoolEventListener::OnDisable() {
    // Event must still be the channel used in OnEnable, or the registration there stays behind.
    if (Event) Event->UnregisteredListener(*this);
}

}  // namespace game

/*
 * Registers the component with its channel on enable and unregisters it on disable; without a
 * channel, enabling only logs a warning.
 */
#include "game/foundation/GameEventListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void GameEventListener::OnEnable() {
    if (!Event) {
        engine::Log::Warning("GameEventListener on '{}' has no channel", gameObject().name());
        return;
    }
    Event->RegisterListener(*this);
}

void GameEventListener::OnDisable() {
    if (Event) Event->UnregisteredListener(*this);
}

}  // namespace game

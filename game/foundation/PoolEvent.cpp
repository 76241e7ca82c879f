/*
 * Delivers a raised record to the component listeners, then to the callbacks.
 */
#include "game/foundation/PoolEvent.h"

#include "game/foundation/PoolEventListener.h"

namespace game {

void PoolEvent::Raise(const PooledObjectProperties& properties) {
    // Holding the snapshot keeps this walk valid when a listener registers or unregisters from
    // inside its response.
    const auto listeners = _listeners.Snapshot();
    for (const auto& listener : *listeners) {
        // A listener destroyed since the snapshot reads as null and is skipped.
        if (PoolEventListener* alive = listener.Get()) alive->OnEventRaised(properties);
    }
    _events.Raise(properties);
}

void PoolEvent::RegisterListener(PoolEventListener& listener) { _listeners.Add(engine::Ref<PoolEventListener>(listener)); }

void PoolEvent::UnregisteredListener(PoolEventListener& listener) {
    _listeners.RemoveFirst(engine::Ref<PoolEventListener>(listener));
}

}  // namespace game

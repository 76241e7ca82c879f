#include "game/foundation/GameEvent.h"

#include "game/foundation/GameEventListener.h"

namespace game {

void GameEvent::Raise() {
    const auto listeners = _listeners.Snapshot();
    for (const auto& listener : *listeners) {
        // A listener destroyed by an earlier one in this raise is skipped, not called.
        if (GameEventListener* alive = listener.Get()) alive->OnEventRaised();
    }
    _events.Raise();
}

void GameEvent::RegisterListener(GameEventListener& listener) { _listeners.Add(engine::Ref<GameEventListener>(listener)); }

void GameEvent::UnregisteredListener(GameEventListener& listener) {
    _listeners.RemoveFirst(engine::Ref<GameEventListener>(listener));
}

}  // namespace game

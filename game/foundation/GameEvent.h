#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/DataAsset.h"
#include "game/foundation/SnapshotList.h"

namespace game {

class GameEventListener;

// A parameterless channel. A raise calls the component listeners, then the callbacks,
// each in registration order; changes made during a raise take effect from the next one.
class GameEvent final : public DataAsset {
public:
    static constexpr std::string_view kTypeName = "GameEvent";
    using DataAsset::DataAsset;
    std::string_view TypeName() const override { return kTypeName; }

    void Raise();

    // No duplicate check: a listener registered twice is called twice.
    void RegisterListener(GameEventListener& listener);
    // Removes the first occurrence.
    void UnregisteredListener(GameEventListener& listener);

    // Refuses a callback that is already there.
    bool RegisterFunction(const engine::Action<>& func) { return _events.Add(func); }
    bool RemoveFunction(const engine::Action<>& func) { return _events.Remove(func); }
    // Empties the callbacks; component listeners stay.
    void RemoveAllFunctions() { _events.Clear(); }

    std::size_t ListenerCount() const { return _listeners.Count(); }
    std::size_t FunctionCount() const { return _events.Count(); }

private:
    SnapshotList<engine::Ref<GameEventListener>> _listeners;
    engine::Event<> _events;
};

}  // namespace game

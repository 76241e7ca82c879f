#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/DataAsset.h"
#include "game/foundation/PooledObjectProperties.h"
#include "game/foundation/SnapshotList.h"

namespace game {

class PoolEventListener;

// A channel carrying a pooled object's kind and pose: component listeners first, then the
// callbacks, each in registration order; changes made during a raise take effect from the
// next one.
class PoolEvent final : public DataAsset {
public:
    static constexpr std::string_view kTypeName = "PoolEvent";
    using Callback = engine::Action<const PooledObjectProperties&>;
    using DataAsset::DataAsset;
    std::string_view TypeName() const override { return kTypeName; }

    void Raise(const PooledObjectProperties& properties);

    // No duplicate check: a listener registered twice is called twice.
    void RegisterListener(PoolEventListener& listener);
    // Removes the first occurrence.
    void UnregisteredListener(PoolEventListener& listener);

    // Refuses a callback that is already there.
    bool RegisterFunction(const Callback& func) { return _events.Add(func); }
    bool RemoveFunction(const Callback& func) { return _events.Remove(func); }

    std::size_t ListenerCount() const { return _listeners.Count(); }
    std::size_t FunctionCount() const { return _events.Count(); }

private:
    SnapshotList<engine::Ref<PoolEventListener>> _listeners;
    engine::Event<const PooledObjectProperties&> _events;
};

}  // namespace game

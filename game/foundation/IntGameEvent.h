#pragma once

#include "engine/core/Event.h"
#include "game/foundation/DataAsset.h"

namespace game {

// A channel carrying one int (an ObjectType, a PowerUpType, a stage, a factor).
// Changes made during a raise take effect from the next one.
class IntGameEvent final : public DataAsset {
public:
    static constexpr std::string_view kTypeName = "IntGameEvent";
    using DataAsset::DataAsset;
    std::string_view TypeName() const override { return kTypeName; }

    void Raise(int properties) { _events.Raise(properties); }

    // Refuses a callback that is already there.
    bool RegisterFunction(const engine::Action<int>& func) { return _events.Add(func); }
    bool RemoveFunction(const engine::Action<int>& func) { return _events.Remove(func); }
    std::size_t FunctionCount() const { return _events.Count(); }

private:
    engine::Event<int> _events;
};

}  // namespace game

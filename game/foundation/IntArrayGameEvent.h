#pragma once

#include "engine/core/Event.h"
#include "game/foundation/DataAsset.h"

#include <vector>

namespace game {

// A channel carrying an int array (a collectable address [collection, collectable], a
// notification request [kind, minutes]). Every callback sees the same array, read-only.
// Changes made during a raise take effect from the next one.
class IntArrayGameEvent final : public DataAsset {
public:
    static constexpr std::string_view kTypeName = "IntArrayGameEvent";
    using Callback = engine::Action<const std::vector<int>&>;
    using DataAsset::DataAsset;
    std::string_view TypeName() const override { return kTypeName; }

    void Raise(const std::vector<int>& properties) { _events.Raise(properties); }

    // Refuses a callback that is already there.
    bool RegisterFunction(const Callback& func) { return _events.Add(func); }
    bool RemoveFunction(const Callback& func) { return _events.Remove(func); }
    std::size_t FunctionCount() const { return _events.Count(); }

private:
    engine::Event<const std::vector<int>&> _events;
};

}  // namespace game

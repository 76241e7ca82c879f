#pragma once

#include "engine/core/Action.h"
#include "game/foundation/DataAsset.h"
#include "game/foundation/SnapshotList.h"

namespace game {

using PlayerStartMatchEvent = engine::Action<>;

// A multicast channel that allows the same callback more than once. A raise walks a
// snapshot, so changes made during it take effect from the next raise.
class StartMatchEvent final : public DataAsset {
public:
    static constexpr std::string_view kTypeName = "StartMatchEvent";
    using DataAsset::DataAsset;
    std::string_view TypeName() const override { return kTypeName; }

    void AddListener(const PlayerStartMatchEvent& action) { _onMatchStart.Add(action); }
    // Removes the last occurrence.
    void RemoveListener(const PlayerStartMatchEvent& action) { _onMatchStart.RemoveLast(action); }
    void RemoveAllListeners() { _onMatchStart.Clear(); }

    void RaiseEvent() const {
        const auto calls = _onMatchStart.Snapshot();
        for (const PlayerStartMatchEvent& call : *calls) call();
    }

    std::size_t ListenerCount() const { return _onMatchStart.Count(); }

private:
    SnapshotList<PlayerStartMatchEvent> _onMatchStart;
};

}  // namespace game

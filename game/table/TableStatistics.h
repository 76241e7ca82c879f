#pragma once

#include "game/foundation/ObjectType.h"

#include <array>

namespace game {

// Objects won over the front edge and lost over the sides, by kind, since the runtime
// started (for the state dump and the headless checks).
class TableStatistics {
public:
    static constexpr std::size_t kKinds = 8;
    using Counts = std::array<int, kKinds>;

    static void RecordWon(ObjectType kind);
    static void RecordLost(ObjectType kind);
    static const Counts& Won();
    static const Counts& Lost();
};

}  // namespace game

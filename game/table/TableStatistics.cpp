/*
 * Keeps two tallies by kind, won and lost, in registered statics and hands out the live arrays,
 * not copies.
 */
#include "game/table/TableStatistics.h"

#include "engine/core/StaticRegistry.h"

namespace game {
namespace {
engine::RegisteredStatic<TableStatistics::Counts> s_won{TableStatistics::Counts{}};
engine::RegisteredStatic<TableStatistics::Counts> s_lost{TableStatistics::Counts{}};

void Count(TableStatistics::Counts& counts, ObjectType kind) {
    const auto index = static_cast<std::size_t>(kind);
    // With 8 slots, kind 7 is counted and kind 8 is ignored instead of writing past the array.
    if (index < counts.size()) ++counts[index];
}
}  // namespace

void TableStatistics::RecordWon(ObjectType kind) { Count(*s_won, kind); }
void TableStatistics::RecordLost(ObjectType kind) { Count(*s_lost, kind); }
const TableStatistics::Counts& TableStatistics::Won() { return *s_won; }
const TableStatistics::Counts& TableStatistics::Lost() { return *s_lost; }

}  // namespace game

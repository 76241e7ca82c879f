#pragma once

#include "game/foundation/DateTime.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// A date-time kept in the settings as text, read against "now" of the network clock. What
// cannot be read counts as absent (said in the log), so a damaged value starts the count
// afresh instead of paying from the epoch; a date after now (the clock was set back) counts
// as now and is stored again, so no span comes out negative.
class StoredDate {
public:
    static std::optional<DateTime> Read(std::string_view key, const DateTime& now);
    static void Write(std::string_view key, const DateTime& time);
    // Whole seconds from `from` to `to`, truncated; 0 when `to` is not later.
    static std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);
};

}  // namespace game

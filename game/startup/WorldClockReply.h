#pragma once

#include "game/foundation/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The world-clock service's reply: a JSON object whose "currentDateTime" reads
// "YYYY-MM-DDTHH:MM", optionally followed by seconds and a zone mark ("Z", "+hh:mm",
// "-hh:mm"). The date and time are taken as written, with seconds 0 and the zone mark
// dropped (whatever its sign): the game uses the service's wall clock without conversion.
// Anything else (empty, HTML, another shape, numbers out of range, a year before 1970 or
// after 2200) gives nothing and sets
// `error` to why; it never throws.
std::optional<DateTime> ParseWorldClockReply(std::string_view body, std::string& error);

}  // namespace game

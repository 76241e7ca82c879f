/*
 * Converts between a clock time point and UTC text. Writing splits the point into calendar day and
 * time of day; reading checks the fields, then adds them back together. Fractions of a second are
 * lost in the text.
 */
#include "game/foundation/DateTime.h"

#include <fmt/format.h>

#include <cstdio>

namespace game {

std::string DateTime::ToText() const {
    using namespace std::chrono;
    // Floor rounds toward the past, so times before 1970 still get a non-negative clock: half a
    // second before the epoch gives 1969-12-31T23:59:59.
    const auto seconds = floor<std::chrono::seconds>(value);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss clock{seconds - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    using namespace std::chrono;
    const std::string buffer(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, consumed = 0;
    // %n stores the length read but is not counted in the result, so 6 means every field matched.
    if (std::sscanf(buffer.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(static_cast<std::size_t>(consumed));
    if (!rest.empty() && rest != "Z") return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() rejects days the month lacks, such as 2024-02-30.
    if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    const sys_seconds point = sys_days{date} + hours{h} + minutes{mi} + seconds{s};
    // The clock's ticks reach some 292 years either side of 1970; a date past them would overflow.
    const auto limit = duration_cast<seconds>(system_clock::duration::max()).count();
    const auto count = point.time_since_epoch().count();
    if (count > limit || count < -limit) return std::nullopt;
    return DateTime{point};
}

}  // namespace game

/*
 * Keeps dates in the settings as text and measures the time between two of them. Read returns a
 * date no later than `now` or nothing, and uses Write to repair a date that lies ahead.
 */
#include "game/progression/StoredDate.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <chrono>
#include <string>

namespace game {

std::optional<DateTime> StoredDate::Read(std::string_view key, const DateTime& now) {
    if (!engine::Settings::HasKey(key)) return std::nullopt;
    const std::string text = engine::Settings::GetString(key);
    const std::optional<DateTime> stored = DateTime::Parse(text);
    if (!stored) {
        engine::Log::Warning("StoredDate: '{}' holds '{}', which is no date; it counts as absent", key, text);
        return std::nullopt;
    }
    if (stored->value <= now.value) return stored;
    engine::Log::Warning("StoredDate: '{}' lies after now ({} > {}); it counts as now", key, text, now.ToText());
    // Stored as well as returned, so later reads measure from this moment instead of meeting the
    // future date again.
    Write(key, now);
    return now;
}

void StoredDate::Write(std::string_view key, const DateTime& time) {
    engine::Settings::SetString(key, time.ToText());
}

std::int64_t StoredDate::SecondsBetween(const DateTime& from, const DateTime& to) {
    // In seconds: the clock's own ticks could not hold the span between two far dates.
    using std::chrono::floor;
    using std::chrono::seconds;
    // Each end is rounded down to its second before subtracting, so the result counts second
    // boundaries crossed: from 10.9 to 12.1 gives 2.
    const std::int64_t span =
        floor<seconds>(to.value).time_since_epoch().count() - floor<seconds>(from.value).time_since_epoch().count();
    return span > 0 ? span : 0;
}

}  // namespace game

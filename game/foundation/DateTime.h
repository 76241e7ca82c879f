#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// A point in time with whole-second text: "2024-05-01T12:30:00Z" (UTC). The text is what
// assets.json and the state dump hold; Parse reads exactly what ToText writes (the "Z" is
// optional).
struct DateTime {
    std::chrono::system_clock::time_point value{};

    std::string ToText() const;
    static std::optional<DateTime> Parse(std::string_view text);

    bool operator==(const DateTime&) const = default;
};

template <class Json>
void to_json(Json& json, const DateTime& time) {
    json = time.ToText();
}

// A missing or unreadable date is a data error: it throws, and the loader logs it.
template <class Json>
void from_json(const Json& json, DateTime& time) {
    std::optional<DateTime> parsed = DateTime::Parse(json.template get<std::string>());
    if (!parsed) throw std::invalid_argument("expected a date like 2024-05-01T12:30:00Z");
    time = *parsed;
}

}  // namespace game

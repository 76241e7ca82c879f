#include "game/startup/WorldClockReply.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>

namespace game {
namespace {
// The years a reply may name: the system clock counts nanoseconds in 64 bits, which reach
// only into the 2260s; a world clock answers the present anyway.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2200;

// Reads the text from the front, a field at a time; any surprise stops it.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return position_ == text_.size(); }
    bool Next(char wanted) {
        if (AtEnd() || text_[position_] != wanted) return false;
        ++position_;
        return true;
    }
    char Peek() const { return AtEnd() ? '\0' : text_[position_]; }
    // Between `least` and `most` decimal digits as a number.
    std::optional<int> Digits(std::size_t least, std::size_t most) {
        int value = 0;
        std::size_t count = 0;
        while (count < most && !AtEnd() && text_[position_] >= '0' && text_[position_] <= '9') {
            value = value * 10 + (text_[position_] - '0');
            ++position_;
            ++count;
        }
        if (count < least) return std::nullopt;
        return value;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// Seconds (with any fraction) and the zone mark after the minutes: both are read only to be
// dropped, so a well-formed tail is all that is asked of them.
bool SkipTail(Cursor& cursor) {
    if (cursor.Next(':')) {
        if (!cursor.Digits(2, 2)) return false;
        if (cursor.Next('.') && !cursor.Digits(1, 9)) return false;
    }
    if (cursor.AtEnd()) return true;
    if (cursor.Next('Z')) return cursor.AtEnd();
    if (!cursor.Next('+') && !cursor.Next('-')) return false;
    if (!cursor.Digits(2, 2)) return false;
    if (cursor.Next(':') && !cursor.Digits(2, 2)) return false;
    if (cursor.Peek() >= '0' && cursor.Peek() <= '9' && !cursor.Digits(2, 2)) return false;
    return cursor.AtEnd();
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    using namespace std::chrono;
    Cursor cursor(text);
    const auto y = cursor.Digits(4, 4);
    if (!y || !cursor.Next('-')) return std::nullopt;
    const auto mo = cursor.Digits(1, 2);
    if (!mo || !cursor.Next('-')) return std::nullopt;
    const auto d = cursor.Digits(1, 2);
    if (!d || !cursor.Next('T')) return std::nullopt;
    const auto h = cursor.Digits(1, 2);
    if (!h || !cursor.Next(':')) return std::nullopt;
    const auto mi = cursor.Digits(2, 2);
    if (!mi || !SkipTail(cursor)) return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    if (!date.ok() || *h > 23 || *mi > 59 || *y < kFirstYear || *y > kLastYear) return std::nullopt;
    return DateTime{sys_days{date} + hours{*h} + minutes{*mi}};
}
}  // namespace

std::optional<DateTime> ParseWorldClockReply(std::string_view body, std::string& error) {
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded()) {
        error = body.empty() ? "the reply is empty" : "the reply is not JSON";
        return std::nullopt;
    }
    if (!reply.is_object()) {
        error = "the reply is not a JSON object";
        return std::nullopt;
    }
    const auto field = reply.find("currentDateTime");
    if (field == reply.end() || !field->is_string()) {
        error = "the reply has no currentDateTime text";
        return std::nullopt;
    }
    std::optional<DateTime> time = ParseDateTime(field->get_ref<const std::string&>());
    if (!time) error = "currentDateTime is not a date and time like 2021-03-04T12:34 between 1970 and 2200";
    return time;
}

}  // namespace game

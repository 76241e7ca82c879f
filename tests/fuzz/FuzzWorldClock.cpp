// Any text as the world clock's reply: read without a crash, and a time that reads is a
// whole minute that writes as a date and time that reads back the same.
#include "tests/fuzz/FuzzText.h"

#include "game/startup/WorldClockReply.h"

#include <chrono>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto time = game::ParseWorldClockReply(fuzz::Text(data, size), error);
    fuzz::Check(time.has_value() == error.empty());
    if (!time) return 0;
    fuzz::Check(std::chrono::floor<std::chrono::minutes>(time->value) == time->value);
    fuzz::Check(game::DateTime::Parse(time->ToText()) == time);
    return 0;
}

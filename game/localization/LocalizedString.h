#pragma once

#include <string>
#include <utility>

namespace game {

// A localization key; value() is its text in the current language. A plain text converts
// to one, so a key can be passed wherever a LocalizedString is taken.
struct LocalizedString {
    std::string key;

    LocalizedString() = default;
    LocalizedString(std::string text) : key(std::move(text)) {}
    LocalizedString(const char* text) : key(text) {}

    std::string value() const;
};

}  // namespace game

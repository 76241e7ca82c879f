#pragma once

#include <string>
#include <string_view>

namespace engine {

// The digits a Farsi reader expects: a right-to-left label shows 0–9 as ۰–۹ (U+06F0–U+06F9),
// also in numbers that code writes into its text; the text kept by the label stays as given.
class PersianDigits {
public:
    static std::string Of(std::string_view text);
};

}  // namespace engine

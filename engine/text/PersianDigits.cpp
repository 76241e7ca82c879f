#include "engine/text/PersianDigits.h"

namespace engine {

std::string PersianDigits::Of(std::string_view text) {
    std::string shown;
    shown.reserve(text.size() * 2);
    for (const char c : text) {
        if (c < '0' || c > '9') {
            shown += c;
            continue;
        }
        // U+06F0 + d in UTF-8: 0xDB, 0xB0 + d.
        shown += static_cast<char>(0xDB);
        shown += static_cast<char>(0xB0 + (c - '0'));
    }
    return shown;
}

}  // namespace engine

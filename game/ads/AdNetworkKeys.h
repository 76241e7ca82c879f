#pragma once

#include <string>
#include <string_view>

namespace game {

// The ad networks' application keys: settings of the build, kept in the data file
// config/AdNetworkKeys (an object of texts by setting name), never in code. A key is a
// secret of the build: it is handed to its network's client and never logged or dumped.
class AdNetworkKeys {
public:
    static constexpr std::string_view kResource = "config/AdNetworkKeys";

    // The key stored under `setting`, or empty when the file, the setting or its text is
    // missing (a missing or unreadable file is said in the log, without its text).
    static std::string Read(std::string_view setting);
};

}  // namespace game

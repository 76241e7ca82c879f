#pragma once

#include <map>
#include <string>
#include <string_view>

namespace services {

// The remote configuration as the desktop serves it: a flat JSON object of text values in a
// data file. Anything else is logged and reads as an empty configuration; a member whose
// value is not text is logged and left out.
class RemoteConfigFile {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    static Values Load(std::string_view resource);
    static Values Parse(std::string_view text, std::string_view source);
};

}  // namespace services

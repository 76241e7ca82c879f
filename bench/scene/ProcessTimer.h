#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bench {

// Runs a program to its end with its output thrown away, and says how long it took on the
// wall clock, from before it is started until it has exited.
class ProcessTimer {
public:
    // Milliseconds, or nothing (said on standard error) when it could not start or did not
    // exit with 0.
    static std::optional<double> Milliseconds(const std::vector<std::string>& command);
};

}  // namespace bench

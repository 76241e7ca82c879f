#pragma once

#include "app/LaunchOptions.h"

#include <optional>
#include <string>

namespace app {

// Parses the coinpusher command line.
class CommandLine {
public:
    struct Result {
        std::optional<LaunchOptions> options;
        // 0 when the game should run; otherwise the exit code (0 for --help too).
        int exitCode = 0;
        bool exit = false;
    };

    static Result Parse(int argc, char** argv);
};

}  // namespace app

#pragma once

#include "engine/core/Log.h"

#include <string_view>

namespace engine {

// Development-only log lines: compiled to nothing unless COINPUSHER_DEVELOPMENT is set,
// so a release build never writes them.
class Debugger {
public:
    static constexpr bool Enabled =
#ifdef COINPUSHER_DEVELOPMENT
        true;
#else
        false;
#endif

    static void Log(std::string_view line) {
        if constexpr (Enabled) engine::Log::Write(LogLevel::Info, line);
    }

    static void LogError(std::string_view line) {
        if constexpr (Enabled) engine::Log::Write(LogLevel::Error, line);
    }
};

}  // namespace engine

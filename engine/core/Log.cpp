/*
 * Sends a line to spdlog and then, when a runtime is current, to that runtime as well.
 */
#include "engine/core/Log.h"

#include "engine/core/Runtime.h"

#include <spdlog/spdlog.h>

namespace engine::Log {

void Write(LogLevel level, std::string_view line) {
    switch (level) {
        // Passed as an argument so that braces in the line are not parsed as a format.
        case LogLevel::Info: spdlog::info("{}", line); break;
        case LogLevel::Warning: spdlog::warn("{}", line); break;
        case LogLevel::Error: spdlog::error("{}", line); break;
    }
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->RecordLog(level, line);
}

}  // namespace engine::Log

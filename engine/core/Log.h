#pragma once

#include "engine/core/LogLevel.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace engine {

// Plain log lines, written in every build. When a runtime is current the line is also
// kept in its recent-log history, which tests read.
namespace Log {

void Write(LogLevel level, std::string_view line);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace Log

}  // namespace engine

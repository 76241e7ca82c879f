/*
 * Appends records to a file as lines of JSON, stamped with the time. Append builds the line first
 * and then asks Open for the stream, which tries to open it just once in the object's life. After
 * a failed open or write the stream stays closed, and later records go no further than the
 * debugger output, where that is enabled.
 */
#include "services/common/JsonLinesFile.h"

#include "engine/core/Debugger.h"
#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Json.h"

#include <fmt/chrono.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace services {
namespace {
std::string UtcNow() {
    // Cut to milliseconds so that the seconds print with three decimals, as in 12.345.
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", now);
}
}  // namespace

JsonLinesFile::JsonLinesFile(std::string fileName, std::string service)
    : fileName_(std::move(fileName)), service_(std::move(service)) {}

void JsonLinesFile::Append(const nlohmann::ordered_json& record) {
    nlohmann::ordered_json line = {{"time", UtcNow()}};
    // The time goes in first to lead the line; a record with a "time" of its own would replace the
    // value.
    line.update(record);
    const std::string text = engine::Json::Write(line);
    if (!Open()) {
        if constexpr (engine::Debugger::Enabled) engine::Debugger::Log(fmt::format("{}: {}", service_, text));
        return;
    }
    stream_ << text << '\n';
    stream_.flush();
    if (stream_) return;
    // A full disk or a lost folder: said once, and the run writes no more.
    engine::Log::Error("{}: could not write to {}; its events are no longer written", service_, fileName_);
    // With the stream closed and tried_ still set, Open returns false from now on, so the error
    // above is not repeated.
    stream_.close();
}

bool JsonLinesFile::Open() {
    if (tried_) return stream_.is_open();
    tried_ = true;
    const std::optional<std::filesystem::path> folder = engine::DataPaths::CurrentSaveFolder();
    if (!folder) {
        engine::Log::Info("{}: this run has no save folder; its events are not written to {}", service_, fileName_);
        return false;
    }
    const std::filesystem::path path = *folder / fileName_;
    // Append mode keeps the lines of earlier runs.
    stream_.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!stream_) engine::Log::Error("{}: could not open {}: {}", service_, path.string(), std::strerror(errno));
    return stream_.is_open();
}

}  // namespace services

#pragma once

#include "engine/core/Runtime.h"
#include "engine/platform/ResourcesModule.h"
#include "engine/platform/SettingsModule.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "tests/engine/platform/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace services::test {

// A runtime that holds a fresh save folder and reads the game's data, as a run of the game
// does, for the services that write beside the settings.
class ServiceTestRuntime {
public:
    explicit ServiceTestRuntime(const std::filesystem::path& dataRoot = COINPUSHER_DATA_DIR) {
        runtime_.AddModule(std::make_unique<engine::SettingsModule>(
            std::make_unique<engine::SqliteSettingsStore>(saveFolder_.path())));
        runtime_.AddModule(std::make_unique<engine::ResourcesModule>(dataRoot));
    }

    engine::Runtime& runtime() { return runtime_; }
    const std::filesystem::path& saveFolder() const { return saveFolder_.path(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime_.Frame(kFrame);
    }
    // Frames until `seconds` of real time have passed.
    void RunFor(double seconds) { runtime_.RunFor(seconds, kFrame); }

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    engine::test::TempFolder saveFolder_;
    engine::Runtime runtime_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

inline std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::istringstream text(ReadFile(path));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

}  // namespace services::test

#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Where the game keeps the player's files.
class DataPaths {
public:
    static constexpr const char* kAppFolder = "coinpusher";

    // `saveDir` when given (the app's --save-dir), else the user's data folder.
    static std::filesystem::path SaveFolder(const std::filesystem::path& saveDir = {});
    // The folder the current run keeps its files in: its settings file's folder, while the
    // run holds it and can write there. None when settings live in memory (tests), when
    // another game holds the folder, or when the file cannot be written; files that belong
    // beside the settings are then not written at all.
    static std::optional<std::filesystem::path> CurrentSaveFolder();
    // $XDG_DATA_HOME/coinpusher, else ~/.local/share/coinpusher.
    static std::filesystem::path UserDataFolder();
    // The same rule over given values (empty for unset). A relative XDG_DATA_HOME is
    // ignored, as the XDG rules ask.
    static std::filesystem::path UserDataFolder(std::string_view xdgDataHome, std::string_view home);
};

}  // namespace engine

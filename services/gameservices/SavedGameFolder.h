#pragma once

#include "services/gameservices/IGameServices.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace services {

// Saved games as files in one folder, "<name>.save", each replaced whole: a new text goes to
// a temporary file that is synced and then renamed over the old one, so a crash leaves the
// old text or the new, never a mix. A name is outside input and never shapes the path
// beyond its file name: only IsSafeName names are taken; anything else fails, logged.
class SavedGameFolder {
public:
    static constexpr std::size_t kMaxNameLength = 64;
    static constexpr const char* kSuffix = ".save";

    explicit SavedGameFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // 1 to 64 ASCII letters, digits, '_', '-' and '.', not starting with '.'.
    static bool IsSafeName(std::string_view name);

    SavedGameStatus Has(std::string_view name) const;
    SavedGameStatus Read(std::string_view name, std::string& data) const;
    SavedGameStatus Write(std::string_view name, std::string_view data) const;
    SavedGameStatus Delete(std::string_view name) const;

private:
    // False (logged) for a refused name.
    bool Accept(std::string_view name) const;
    std::filesystem::path PathOf(std::string_view name) const;

    std::filesystem::path folder_;
};

}  // namespace services

/*
 * Works out the folder for the player's files from a given path, the XDG variable or the home
 * folder, in that order. CurrentSaveFolder instead asks the running settings store where its file
 * lies.
 */
#include "engine/platform/DataPaths.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SettingsModule.h"
#include "engine/platform/SqliteSettingsStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {
// An unset variable becomes an empty view, as a string_view must not be built from null. The view
// points into the environment, so use it before that changes.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string_view HomeFolder() {
    std::string_view home = Environment("HOME");
    if (!home.empty()) return home;
    // The user database answers when HOME is unset or empty.
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}
}  // namespace

std::filesystem::path DataPaths::SaveFolder(const std::filesystem::path& saveDir) {
    return saveDir.empty() ? UserDataFolder() : saveDir;
}

std::optional<std::filesystem::path> DataPaths::CurrentSaveFolder() {
    Runtime* runtime = Runtime::TryCurrent();
    SettingsModule* settings = runtime ? runtime->FindModule<SettingsModule>() : nullptr;
    const auto* store = settings ? dynamic_cast<const SqliteSettingsStore*>(&settings->store()) : nullptr;
    // A store of another kind fails the cast and ends here too.
    if (!store || !store->durable()) return std::nullopt;
    return store->path().parent_path();
}

std::filesystem::path DataPaths::UserDataFolder() {
    std::filesystem::path folder = UserDataFolder(Environment("XDG_DATA_HOME"), HomeFolder());
    // With no home the path comes out as .local/share/coinpusher, relative to the working
    // directory.
    if (folder.is_relative()) {
        std::error_code error;
        Log::Warning("Data paths: no home folder is known; the data folder is {} under {}", folder.string(),
                     std::filesystem::current_path(error).string());
    }
    return folder;
}

std::filesystem::path DataPaths::UserDataFolder(std::string_view xdgDataHome, std::string_view home) {
    const std::filesystem::path xdg(xdgDataHome);
    // An empty path is not absolute, so unset and relative values both fall through to the home
    // folder.
    if (xdg.is_absolute()) return xdg / kAppFolder;
    return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
}

}  // namespace engine

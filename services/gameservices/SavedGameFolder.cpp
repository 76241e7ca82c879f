/*
 * Keeps each saved game as a file of its own and reports how every operation ended as a
 * SavedGameStatus. The public operations first pass the name through Accept, and only then does
 * PathOf build a path from it. The file system queries use the forms that take an error code, so
 * their failures come back as a status and not as an exception.
 */
#include "services/gameservices/SavedGameFolder.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace services {
namespace {
// Plain ASCII ranges, independent of the locale; '/' is not among them, so a name cannot lead into
// another folder.
bool SafeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// write may take only part of the data: if it takes 4 of 10 bytes, the loop goes on with the
// remaining 6. A call interrupted by a signal is tried again; any other failure ends it with false
// and errno set by write.
bool WriteAll(int descriptor, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(descriptor, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename itself is durable only once the folder's entry is on disk.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported: the rename has already happened, and only its durability is at stake.
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}
}  // namespace

bool SavedGameFolder::IsSafeName(std::string_view name) {
    // The empty check has to come before front(). Refusing a leading '.' rules out "." and ".."
    // and keeps names apart from the temporary files, which start with one.
    return !name.empty() && name.size() <= kMaxNameLength && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), SafeCharacter);
}

SavedGameStatus SavedGameFolder::Has(std::string_view name) const {
    if (!Accept(name)) return SavedGameStatus::Failed;
    std::error_code error;
    // A folder that has not been created yet gives NotFound as well.
    return std::filesystem::is_regular_file(PathOf(name), error) ? SavedGameStatus::Success : SavedGameStatus::NotFound;
}

SavedGameStatus SavedGameFolder::Read(std::string_view name, std::string& data) const {
    if (!Accept(name)) return SavedGameStatus::Failed;
    const std::filesystem::path path = PathOf(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return SavedGameStatus::NotFound;
    std::ifstream file(path, std::ios::binary);
    // Read into a local first, so the caller's data stays as it was when reading fails.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad() || !file.is_open()) {
        engine::Log::Error("Game services: could not read the saved game {}", path.string());
        return SavedGameStatus::Failed;
    }
    data = std::move(text);
    return SavedGameStatus::Success;
}

SavedGameStatus SavedGameFolder::Write(std::string_view name, std::string_view data) const {
    if (!Accept(name)) return SavedGameStatus::Failed;
    std::error_code error;
    // The error is not looked at here: without the folder, mkstemp fails and reports it.
    std::filesystem::create_directories(folder_, error);
    // Made in the same folder because a rename cannot cross file systems. For "slot1" the template
    // is ".slot1.tmp-XXXXXX", and mkstemp puts a unique ending in place of the X's.
    std::string temporary = (folder_ / fmt::format(".{}.tmp-XXXXXX", name)).string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        engine::Log::Error("Game services: could not write the saved game {:?} in {}: {}", name, folder_.string(),
                           std::strerror(errno));
        return SavedGameStatus::Failed;
    }
    // The data must be on disk before the rename; otherwise a crash could leave the new name on an
    // incomplete file.
    const bool written = WriteAll(descriptor, data) && fsync(descriptor) == 0;
    // Saved now, as close may change errno.
    const int writeError = errno;
    close(descriptor);
    // After a failed write the rename is not tried, so the old saved game stays in place.
    if (!written || std::rename(temporary.c_str(), PathOf(name).c_str()) != 0) {
        engine::Log::Error("Game services: could not write the saved game {}: {}", PathOf(name).string(),
                           std::strerror(written ? errno : writeError));
        unlink(temporary.c_str());
        return SavedGameStatus::Failed;
    }
    SyncFolder(folder_);
    return SavedGameStatus::Success;
}

SavedGameStatus SavedGameFolder::Delete(std::string_view name) const {
    if (!Accept(name)) return SavedGameStatus::Failed;
    std::error_code error;
    // remove returns false both when there was no file and when it failed; only the error code
    // tells the two apart.
    if (std::filesystem::remove(PathOf(name), error)) return SavedGameStatus::Success;
    if (!error) return SavedGameStatus::NotFound;
    engine::Log::Error("Game services: could not delete the saved game {}: {}", PathOf(name).string(), error.message());
    return SavedGameStatus::Failed;
}

bool SavedGameFolder::Accept(std::string_view name) const {
    if (IsSafeName(name)) return true;
    // The message shows at most 128 characters of the name, so an overlong one does not fill the
    // log.
    engine::Log::Error("Game services: {:?} is not a saved-game name (1 to {} letters, digits, '_', '-' or '.'); refused",
                       name.substr(0, 2 * kMaxNameLength), kMaxNameLength);
    return false;
}

// Expects a name that Accept has passed. The suffix is added whatever the name ends in: "slot1"
// gives "slot1.save", and "a.save" gives "a.save.save".
std::filesystem::path SavedGameFolder::PathOf(std::string_view name) const {
    return folder_ / (std::string(name) + kSuffix);
}

}  // namespace services

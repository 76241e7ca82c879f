#pragma once

#include <filesystem>

namespace engine {

// One running game per save folder: an exclusive advisory lock (flock) on a lock file in
// the folder, held for as long as this object lives and released by the system when the
// process ends, however it ends. Locks of two objects conflict even inside one process.
class SaveFolderLock {
public:
    static constexpr const char* kFileName = "settings.db.lock";

    enum class State {
        // This object holds the folder.
        Held,
        // Another holder, usually another running game, has it.
        InUse,
        // The lock file could not be opened or locked (a read-only folder, a file system
        // without locks); nothing could be claimed.
        Unavailable,
    };

    explicit SaveFolderLock(const std::filesystem::path& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    State state() const { return state_; }
    // The errno of the failure, when Unavailable.
    int error() const { return error_; }

private:
    int descriptor_ = -1;
    State state_ = State::Unavailable;
    int error_ = 0;
};

}  // namespace engine

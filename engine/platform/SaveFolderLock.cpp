#include "engine/platform/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {
int OpenLockFile(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor >= 0) return descriptor;
    // A lock file left in a folder that is now read-only still takes a lock.
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}
}  // namespace

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
    descriptor_ = OpenLockFile(folder / kFileName);
    if (descriptor_ < 0) {
        error_ = errno;
        return;
    }
    int result;
    do {
        result = flock(descriptor_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::InUse;
    } else {
        error_ = errno;
    }
}

SaveFolderLock::~SaveFolderLock() {
    // Closing the only descriptor of the open file releases the lock. The file stays: removing
    // it would let a starting game lock a new file while another still holds the old one.
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace engine

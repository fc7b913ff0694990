/*
 * Opens the folder itself, takes an exclusive flock on the descriptor and keeps it open until
 * destruction, which releases the lock.
 */
#include "game/save/save_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace game {

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        problem_ = "cannot open " + folder.string() + ": " + std::strerror(errno);
        return;
    }
    // A signal can interrupt the call, so EINTR tries again; any other error gives up.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Copied first because close may change errno.
        const int error = errno;
        ::close(fd_);
        // Stops the destructor from closing the same number twice.
        fd_ = -1;
        if (error == EWOULDBLOCK) {
            state_ = State::HeldByAnother;
            problem_ = folder.string() + " is locked by another process";
        } else {
            problem_ = "cannot lock " + folder.string() + ": " + std::strerror(error);
        }
        return;
    }
    state_ = State::Held;
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace game

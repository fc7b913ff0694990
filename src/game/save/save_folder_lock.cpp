#include "game/save/save_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace game {

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
    // A page's file system is its own: the lock between two tabs on one browser profile's saves
    // is the page's (a Web Lock, taken before the game starts and held until the tab closes).
    const bool held = EM_ASM_INT({ return Module.saveLockHeld ? 1 : 0; }) != 0;
    state_ = held ? State::Held : State::HeldByAnother;
    if (!held) problem_ = folder.string() + " is locked by another tab";
    return;
#endif
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        problem_ = "cannot open " + folder.string() + ": " + std::strerror(errno);
        return;
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd_);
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

#pragma once
// An advisory lock on a save folder, held for the object's lifetime, so that two games started
// on one data directory do not write over each other's saves. The lock belongs to the open
// folder, so it ends when the process does, however it ends.
#include <cstdint>
#include <filesystem>
#include <string>

namespace game {

class SaveFolderLock {
  public:
    enum class State : std::uint8_t { Held, HeldByAnother, Unavailable };

    // Never waits: a folder another process holds answers HeldByAnother at once.
    explicit SaveFolderLock(const std::filesystem::path& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock could not be taken, for the log; empty when held.
    const std::string& problem() const { return problem_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string problem_;
};

}  // namespace game

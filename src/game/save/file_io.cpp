#include "game/save/file_io.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <system_error>
#include <utility>

namespace game {
namespace {

std::string describe(std::string_view action, const std::filesystem::path& path, int error) {
    return std::string(action) + " " + path.string() + ": " + std::strerror(error);
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closing can report a late write error, so it is checked rather than left to the destructor.
    int close() { return ::close(std::exchange(fd_, -1)); }

  private:
    int fd_;
};

std::optional<std::string> writeAll(int fd, std::string_view contents,
                                    const std::filesystem::path& path) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return describe("cannot write", path, errno);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

constexpr std::string_view temporaryMark = ".tmp-";

// Without this a write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process and loses the
// player's unsaved work; ignored, the write fails with EFBIG and is reported like a full disk.
void failOversizedWritesInsteadOfDying() {
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

std::string sizeText(std::size_t bytes) {
    return bytes % (1 << 20) == 0 ? std::to_string(bytes >> 20) + " MB"
                                  : std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& target,
                                               std::string_view contents) {
    failOversizedWritesInsteadOfDying();
    const std::filesystem::path temp =
        target.string() + std::string(temporaryMark) + std::to_string(::getpid());
    // An earlier process with this number may have been killed part way through a write.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT)
        return describe("cannot remove", temp, errno);
    Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (file.get() < 0) return describe("cannot create", temp, errno);

    auto failed = writeAll(file.get(), contents, temp);
    if (!failed && ::fsync(file.get()) != 0) failed = describe("cannot flush", temp, errno);
    if (!failed && file.close() != 0) failed = describe("cannot close", temp, errno);
    if (!failed && ::rename(temp.c_str(), target.c_str()) != 0) {
        failed = describe("cannot replace", target, errno);
    }
    if (failed) {
        ::unlink(temp.c_str());
        return failed;
    }

    // Makes the rename itself durable. Some file systems refuse to flush a folder; the file is
    // whole either way, so that is not a failed save.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return std::nullopt;
}

void removeLeftoverTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().find(temporaryMark) != std::string::npos &&
            entry.is_regular_file(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

FileText readWholeFile(const std::filesystem::path& path, std::size_t limit) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return {std::nullopt, describe("cannot open", path, errno)};
    return readAll(file.get(), path.string(), limit);
}

FileText readAll(int fd, const std::string& name, std::size_t limit) {
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return {std::nullopt, "cannot read " + name + ": " + std::strerror(errno)};
        }
        if (got == 0) break;
        if (static_cast<std::size_t>(got) > limit - text.size())
            return {std::nullopt, name + " is larger than " + sizeText(limit)};
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return {std::move(text), {}};
}

}  // namespace game

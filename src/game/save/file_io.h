#pragma once
// Bounded whole-file reads and crash-safe whole-file writes.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Writes a temporary file beside the target, flushes it to disk, renames it over the target
// and flushes the folder, so a crash leaves either the old file or the new one. The temporary
// name is this process's own, so two writers never remove each other's. Answers the reason
// when it fails; the old file is then still in place. A write past the process's file-size
// limit fails like a full disk instead of ending the process.
[[nodiscard]] std::optional<std::string> writeFileAtomically(const std::filesystem::path& target,
                                                             std::string_view contents);

// Removes the temporary files that writers killed part way left in a folder. Only safe while
// no other process can be writing there (the save folder's lock is held).
void removeLeftoverTemporaries(const std::filesystem::path& folder);

// No input the game or its tools read comes near this; anything larger (a device that never
// ends, a wrong file) is refused instead of filling the memory.
inline constexpr std::size_t maxReadBytes = std::size_t{64} << 20;

struct FileText {
    std::optional<std::string> text;
    std::string error;
};
// Refuses input longer than limit with an error naming the limit.
[[nodiscard]] FileText readWholeFile(const std::filesystem::path& path,
                                     std::size_t limit = maxReadBytes);
// The same for an open descriptor, such as standard input; name is what errors call it.
[[nodiscard]] FileText readAll(int fd, const std::string& name, std::size_t limit = maxReadBytes);

}  // namespace game

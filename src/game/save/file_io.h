#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Writes a temporary file beside the target, flushes it to disk, renames it over the target
// and flushes the folder, so a crash leaves either the old file or the new one. Answers the
// reason when it fails; the old file is then still in place.
[[nodiscard]] std::optional<std::string> writeFileAtomically(const std::filesystem::path& target,
                                                             std::string_view contents);

struct FileText {
    std::optional<std::string> text;
    std::string error;
};
FileText readWholeFile(const std::filesystem::path& path);

}  // namespace game

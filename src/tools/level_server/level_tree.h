#pragma once
// The level server's store: one JSON tree, kept in memory and in one file, written whole and
// atomically after every change. Paths are lists of keys into the tree, never file names.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace level_server {

using TreePath = std::vector<std::string>;

// "/levels/0000.json" -> {"levels", "0000"}; "/.json" -> the root. None for anything else:
// keys are letters, digits, "-" and "_".
std::optional<TreePath> treePathOf(std::string_view requestPath);

// None when the text is valid JSON nested no deeper than the tree allows; else why not.
std::optional<std::string> jsonProblem(std::string_view text);

class LevelTree {
  public:
    // A missing file is an empty tree; one that cannot be read is refused, never replaced.
    [[nodiscard]] std::optional<std::string> open(std::filesystem::path file);

    std::string read(const TreePath& path) const;
    // Stores `json` (already checked with jsonProblem) at `path`, null removing it, and writes
    // the file; on failure the tree and the file stay as they were. Answers the stored value's
    // text, or the reason it was not stored.
    struct WriteResult {
        std::string json;
        std::string error;
    };
    WriteResult write(const TreePath& path, std::string_view json);

  private:
    std::filesystem::path file_;
    nlohmann::json tree_;
    mutable std::shared_mutex mutex_;
};

}  // namespace level_server

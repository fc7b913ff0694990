/*
 * Resolves the data folder afresh on each call: the override first, then environment variables,
 * then the home directory.
 */
#include "engine/data_dir.h"

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

std::optional<std::filesystem::path>& overridePath() {
    static std::optional<std::filesystem::path> path;
    return path;
}

}  // namespace

void setPersistentDataPath(std::filesystem::path path) {
    overridePath() = std::move(path);
}

std::filesystem::path persistentDataPath() {
    if (overridePath()) return *overridePath();
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("VOLTWORK_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "studio" / "voltwork";
    }
    // Without HOME the path starts at the working directory: ./.local/share/studio/voltwork.
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "studio" /
           "voltwork";
}

}  // namespace engine

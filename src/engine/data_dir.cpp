#include "engine/data_dir.h"

#include <cstdlib>
#include <optional>
#include <system_error>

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

DataFolders defaultDataFolders(const char* xdgDataHome, const char* home) {
    // XDG base directories ignore a relative value, as if it were unset.
    std::filesystem::path base;
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        base = xdgDataHome;
    } else {
        base = std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
    }
    return {base / "voltwork", base / "studio" / "voltwork"};
}

std::filesystem::path adoptDataFolder(const DataFolders& folders) {
    std::error_code error;
    if (std::filesystem::exists(folders.current, error) ||
        !std::filesystem::is_directory(folders.legacy, error))
        return folders.current;
    std::filesystem::create_directories(folders.current.parent_path(), error);
    std::filesystem::rename(folders.legacy, folders.current, error);
    // A folder that cannot be moved (another file system, no right to) is used where it is.
    return error ? folders.legacy : folders.current;
}

std::filesystem::path persistentDataPath() {
    if (overridePath()) return *overridePath();
    if (const char* env = std::getenv("VOLTWORK_DATA_DIR"); env && *env) return env;
    static const std::filesystem::path adopted =
        adoptDataFolder(defaultDataFolders(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    return adopted;
}

}  // namespace engine

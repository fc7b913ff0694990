#pragma once
// The persistent-data directory: the per-user folder of the game under the XDG base directories,
// $XDG_DATA_HOME/voltwork, or ~/.local/share/voltwork when XDG_DATA_HOME is unset or not an
// absolute path. The environment variable VOLTWORK_DATA_DIR, or setPersistentDataPath, overrides
// it. Earlier versions kept the folder at .../share/studio/voltwork; a player who has only that
// one keeps it: it is moved to the new place on first use, or used where it is if it cannot be.
#include <filesystem>

namespace engine {

std::filesystem::path persistentDataPath();
void setPersistentDataPath(std::filesystem::path path);

// The default folder for an environment given as XDG_DATA_HOME and HOME (either may be null),
// and the folder of earlier versions there.
struct DataFolders {
    std::filesystem::path current;
    std::filesystem::path legacy;
};
DataFolders defaultDataFolders(const char* xdgDataHome, const char* home);
// Moves the legacy folder to the current place when only the legacy one exists; returns the
// folder to use.
std::filesystem::path adoptDataFolder(const DataFolders& folders);

}  // namespace engine

#pragma once
// The persistent-data directory: the per-user folder of the game, following SDL's preference
// path convention ($XDG_DATA_HOME or ~/.local/share, then organisation and game). The
// environment variable VOLTWORK_DATA_DIR, or setPersistentDataPath, overrides it.
#include <filesystem>

namespace engine {

std::filesystem::path persistentDataPath();
void setPersistentDataPath(std::filesystem::path path);

}  // namespace engine

/*
 * Joins the save folder's path anew on each call, without checking that the folder exists.
 */
#include "game/save/save_load_manager.h"

#include "engine/data_dir.h"

namespace game {

std::filesystem::path SaveLoadManager::saveFolder() {
    return engine::persistentDataPath() / folderName;
}

}  // namespace game

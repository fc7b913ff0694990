#pragma once
// Where the player's save lives. The record itself is read and written through the SaveStore the
// game session owns and hands to whatever needs it.
#include <filesystem>
#include <string>

#include "game/save/save_store.h"

namespace game {

class SaveLoadManager {
  public:
    SaveLoadManager() = delete;

    static inline const std::string folderName = "SaveData";
    static inline const std::string fileName = SaveStore::fileName;

    // The save folder under the persistent-data directory.
    static std::filesystem::path saveFolder();
    // The record the game ships with, as a new player's first start reads it.
    static SaveDAO loadFromResources() { return SaveStore::loadFromResources(); }
};

}  // namespace game

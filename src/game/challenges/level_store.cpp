/*
 * Saves the record the save store loads, and only logs a failure to write the raw files.
 */
#include "game/challenges/level_store.h"

#include "engine/app_log.h"

namespace game {

bool SavedLevelStore::save() {
    return static_cast<bool>(saves_.save(saves_.load()));
}

void SavedLevelStore::saveRawFiles() {
    if (const SaveResult result = saves_.saveRawFiles(); !result) {
        APP_LOG("raw level files not written: " << result.error);
    }
}

}  // namespace game

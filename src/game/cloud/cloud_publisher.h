#pragma once
// Publishing for level authors: the level set and the configuration record, written to the
// cloud with the author's token. Each call waits for the server's answer, so the author hears
// of a write that did not land.
#include <cstddef>
#include <string>

#include "game/cloud/cloud_database.h"
#include "game/save/save_dao.h"

namespace game {

// A level's key in the cloud: its place in the list, from 0, as four zero-padded digits.
std::string levelKey(std::size_t position);

// Writes record.getOnlyConfigs() under "config". Answers the failure, empty when written.
[[nodiscard]] std::string saveConfigs(CloudDatabase& db, const SaveDAO& record);

// Writes the levels of the publishable set under "levels", level i at levelKey(i). The set
// replaces the cloud's in one write, so a shorter set leaves no old levels behind and players
// never read half of it. Answers the failure, empty when written; an empty set writes nothing.
[[nodiscard]] std::string saveLevels(CloudDatabase& db, const SaveDAO& publishable);

}  // namespace game

#pragma once
// Publishing for level authors: the configuration record and the level set, written to the
// cloud with the author's token. Each call waits for the server's answers, so the author hears
// of every write that did not land.
#include <cstddef>
#include <string>
#include <vector>

#include "game/cloud/cloud_database.h"
#include "game/save/save_dao.h"

namespace game {

// A level's key in the cloud: its place in the list, from 0, as four zero-padded digits.
std::string levelKey(std::size_t position);

// Writes record.getOnlyConfigs() under "config". Answers the failure, empty when written.
std::string saveConfigs(CloudDatabase& db, const SaveDAO& record);

struct LevelsPublished {
    std::size_t written = 0;
    std::vector<std::string> failures;  // one line per level that was not written
};
// Writes each level of the publishable set under "levels"/levelKey(i).
LevelsPublished saveLevels(CloudDatabase& db, const SaveDAO& publishable);

}  // namespace game

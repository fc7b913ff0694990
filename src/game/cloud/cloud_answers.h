#pragma once
// What the database client's completions make of an answer, on the client's thread: parsed
// records and the log lines to write, handed to the main thread, which does everything else.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/cloud/cloud_database.h"
#include "game/save/level.h"
#include "game/save/save_dao.h"
#include "game/save/stored_limits.h"

namespace game {

struct ConfigAnswer {
    std::vector<std::string> log;
    std::optional<SaveDAO> configs;  // none: the read failed
};

struct LevelsAnswer {
    std::vector<std::string> log;
    std::optional<std::vector<Level>> levels;  // none: the read failed or the set was dropped
};

ConfigAnswer readConfigAnswer(const DatabaseRead& read);
// Levels come in key order; one that is not a valid level drops the whole set.
LevelsAnswer readLevelsAnswer(const DatabaseRead& read);

}  // namespace game

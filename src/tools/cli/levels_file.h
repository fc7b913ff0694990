#pragma once
// Reading the level records a command is handed: the game reads past an entry it cannot use,
// but an author wants to hear about it.
#include <optional>
#include <string>

#include "game/save/record_json.h"
#include "game/save/save_dao.h"

namespace cli {

// The first entry the game would drop, named with the file it came from.
std::optional<std::string> droppedProblem(const std::string& path,
                                          const game::ReadResult<game::SaveDAO>& parsed);

// Level records from FILE: a JSON list of levels or a whole save record.
std::optional<std::string> readLevelsFile(const std::string& path, game::SaveDAO& record);

}  // namespace cli

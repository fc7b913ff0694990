#pragma once
// Playing one challenge level headlessly, the way the game opens it: shared by `level play`
// (one level, for authors) and `levels check` (every level of a set, for CI).
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/vec.h"
#include "game/save/record_json.h"
#include "game/save/save_dao.h"

namespace cli {

struct LevelPlay {
    std::string solution;                // the player's edits, a circuit command string
    std::span<const engine::Vec3> taps;  // components tapped while the simulation runs
};

// Opens `levelNo` of `record`, replays the edits with the tools the level's toolbox offers,
// switches the simulation on and waits for its validation; each tap then presses a component
// (a slide switch flips) and waits for the next validation. Answers the document `level play`
// prints, or why the level could not be played.
struct LevelPlayResult {
    std::optional<nlohmann::ordered_json> document;
    std::string problem;
};
LevelPlayResult playLevel(const game::SaveDAO& record, std::int32_t levelNo, const LevelPlay& play);

// The game reads past an entry it cannot use; an author wants to hear about it.
std::optional<std::string> droppedProblem(const std::string& path,
                                          const game::ReadResult<game::SaveDAO>& parsed);

// Level records from FILE: a JSON list of levels or a whole save record; an entry the game
// would drop is a problem here, since an author wants to hear about it.
std::optional<std::string> readLevelsFile(const std::string& path, game::SaveDAO& record);

}  // namespace cli

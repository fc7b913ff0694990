#pragma once
// Playing one challenge level headlessly, the way the game opens it: shared by `level play`
// (one level, for authors), `levels check` (every level of a set, for CI) and the proof a level
// must pass before it is shared.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/vec.h"
#include "game/save/save_dao.h"

namespace game {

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
LevelPlayResult playLevel(const SaveDAO& record, std::int32_t levelNo, const LevelPlay& play);

}  // namespace game

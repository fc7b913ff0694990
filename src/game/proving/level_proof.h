#pragma once
// What a level must show before players get it, the same whether it ships with the game, is
// checked by `levels check` or is shared by its author: its record is one the game accepts, the
// board as it opens does not pass untouched, its solution passes when played as the game plays
// it, and a fixed level's solution only changes values and colours.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/level_solution.h"
#include "game/save/save_dao.h"

namespace game {

struct LevelProof {
    int criteria = 0;                   // components that carry a criterion
    bool bare = false;                  // the board passes before the player does anything
    bool solved = false;                // the solution passes
    std::vector<std::string> problems;  // empty when the level may be played
    bool proven() const { return problems.empty(); }
};

// Proves the level at `position` of `record`; without a solution that is a problem of its own.
LevelProof proveLevel(const SaveDAO& record, std::size_t position, const LevelSolution* solution);

// Why a fixed level's solution is not one its player could make: it may only change values and
// colours of the prepared circuit. None when it is.
std::optional<std::string> fixedModeProblem(std::string_view solution);

// One level on its own, as a share code carries it: played as the only level of a record.
LevelProof proveLevel(const Level& level, const LevelSolution& solution);

}  // namespace game

#pragma once
// A level a player or teacher made in My Levels, kept in the save beside the campaign.
#include <optional>
#include <string>

#include "game/save/level.h"
#include "game/save/level_solution.h"

namespace game {

struct OwnLevel {
    std::string name;  // the list's name for it, unique in the list
    // As its player gets it (levelNo 1); circuitEntry holds the author's whole board, from
    // which a level that is not fixed gives its player only the parts.
    Level level;
    // The edits (and switch taps) with which the author passed the level as it is stored: what
    // proves it solvable when shared. None until then, and none again once the level changes.
    std::optional<LevelSolution> solution;

    friend bool operator==(const OwnLevel&, const OwnLevel&) = default;
};

}  // namespace game
